/*
 * Composes at random what one click of a doodad brush would place, in a buffer map around a fixed
 * centre. fillDoodadPreview empties the buffer, then either scatters several doodads over the
 * brush area or places one at the centre. The brush picks the items and composites; this code
 * picks the offsets and, when scattering, passes over occupied tiles. Occupancy is read from the
 * buffer itself, so it must be cleared before filling.
 */
#include "editing/doodad_preview.h"

#include "editing/doodad_brush.h"
#include "model/base_map.h"
#include "model/random.h"
#include "model/tile.h"

#include <algorithm>
#include <cmath>

namespace {

// An offset within the brush: a square takes any, a circle only those
// closer than the size.
void drawOffset(int size, BrushShape shape, int32_t& dx, int32_t& dy)
{
    // Draws again until the offset fits the circle. For size 2, (2, 0) passes because 2 is below
    // 2.005, while (2, 1), at about 2.24, is drawn again. The small margin admits points exactly
    // on the radius, and (0, 0) fits from size 1 on, so the loop can end.
    do {
        dx = randomBetween(-size, size);
        dy = randomBetween(-size, size);
    } while (shape != BrushShape::SQUARE &&
             !(std::sqrt(float(dx * dx + dy * dy)) < float(size) + 0.005f));
}

int placementCount(DoodadBrush& brush, const BrushContext& context)
{
    const int area = doodadFootprintArea(context.size, context.shape);
    // A square of size 2 has area 17; at thickness 25/100 that is 17 * 25 / 100 = 4, before the
    // random extra. The product is taken in 64 bits against overflow, and a ceiling of 0 divides
    // by 1.
    const int count = context.customThickness
                          ? int(context.thicknessRatio * float(area))
                          : int(int64_t(area) * brush.thickness / std::max(brush.thicknessCeiling, 1));
    return std::max(count + randomUpTo(count), 1);
}

constexpr int32_t centreX = DoodadPreviewCentre::x;
constexpr int32_t centreY = DoodadPreviewCentre::y;
constexpr int32_t centreZ = DoodadPreviewCentre::z;

// Composes the preview of one brush state in the buffer.
class PreviewFiller {
public:
    explicit PreviewFiller(BaseMap& buffer) : buffer_(buffer) {}

    void scatter(DoodadBrush& brush, const BrushContext& context, int attempts);
    void placeOnce(DoodadBrush& brush, int variation);

private:
    // False when a tile of the composite would land on an occupied tile.
    bool placeComposite(DoodadBrush& brush, int variation, int32_t dx, int32_t dy);
    bool isOccupied(int32_t dx, int32_t dy, int32_t dz) const;

    BaseMap& buffer_;
};

} // namespace

int doodadFootprintArea(int size, BrushShape shape)
{
    if (shape == BrushShape::SQUARE) {
        return (2 * size) * (2 * size) + 1;
    }
    // The rounded formula would give 3 here, but drawOffset can reach 5 positions: the centre and
    // its four neighbours.
    if (size == 1) {
        return 5;
    }
    return int(double(size) * double(size) * 3.141592653589793 + 0.5);
}

bool PreviewFiller::isOccupied(int32_t dx, int32_t dy, int32_t dz) const
{
    const Tile* tile = buffer_.getTileAt(centreX + dx, centreY + dy, centreZ + dz);
    // A tile that exists but holds nothing counts as free.
    return tile && tile->size() > 0;
}

bool PreviewFiller::placeComposite(DoodadBrush& brush, int variation, int32_t dx, int32_t dy)
{
    const std::vector<DoodadBrush::CompositeTile>& composite = brush.pickComposite(variation);
    // All parts are checked before the first is placed, so a composite never lands half finished.
    for (const DoodadBrush::CompositeTile& part : composite) {
        if (isOccupied(dx + part.offset.x, dy + part.offset.y, part.offset.z)) {
            return false;
        }
    }
    for (const DoodadBrush::CompositeTile& part : composite) {
        Tile* tile = buffer_.getOrCreateTile(centreX + dx + part.offset.x, centreY + dy + part.offset.y,
                                             centreZ + part.offset.z);
        if (!tile) {
            continue;
        }
        for (const auto& item : part.items) {
            tile->addItem(item->clone());
        }
    }
    return true;
}

void PreviewFiller::scatter(DoodadBrush& brush, const BrushContext& context, int attempts)
{
    const int variation = context.variation;
    const int32_t compositeChance = brush.getCompositeChance(variation);
    const int32_t totalChance = brush.getAlternativeChance(variation);
    DrawArguments arguments;
    arguments.variation = variation;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        int32_t dx = 0;
        int32_t dy = 0;
        for (;;) {
            drawOffset(context.size, context.shape, dx, dy);
            // One roll covers both kinds: with composite chance 30 of a total of 100, rolls up to
            // 30 take a composite and higher ones a single item. A total of 0 gives roll 0, which
            // takes the composite branch and so ends the attempt.
            const int roll = totalChance > 0 ? randomUpTo(totalChance) : 0;
            if (roll <= compositeChance) {
                // The result is not used: a composite that finds no room still spends the attempt,
                // so a crowded area gets fewer doodads instead of a longer search.
                placeComposite(brush, variation, dx, dy);
                break;
            }
            if (!brush.hasSingleItems(variation)) {
                // No single item to place: a new offset and a new pick.
                continue;
            }
            if (!isOccupied(dx, dy, 0)) {
                if (Tile* tile = buffer_.getOrCreateTile(centreX + dx, centreY + dy, centreZ)) {
                    brush.draw(buffer_, *tile, arguments);
                }
            }
            break;
        }
    }
}

void PreviewFiller::placeOnce(DoodadBrush& brush, int variation)
{
    const int32_t compositeChance = brush.getCompositeChance(variation);
    // Without composites the roll is skipped, and the single items get their turn.
    if (compositeChance > 0 && randomUpTo(brush.getAlternativeChance(variation)) <= compositeChance) {
        placeComposite(brush, variation, 0, 0);
        return;
    }
    if (brush.hasSingleItems(variation)) {
        DrawArguments arguments;
        arguments.variation = variation;
        if (Tile* tile = buffer_.getOrCreateTile(centreX, centreY, centreZ)) {
            brush.draw(buffer_, *tile, arguments);
        }
    }
}

void fillDoodadPreview(BaseMap& buffer, const BrushContext& context)
{
    auto* brush = dynamic_cast<DoodadBrush*>(context.currentBrush);
    if (!brush) {
        return;
    }
    // Comes before the emptiness test, so stepping to an alternative with nothing to place also
    // removes the previous preview.
    buffer.clear();
    if (brush->isEmptyAt(context.variation)) {
        return;
    }
    PreviewFiller filler(buffer);
    if (context.size >= 1 && !brush->ignoresBrushSize()) {
        filler.scatter(*brush, context, placementCount(*brush, context));
    } else {
        filler.placeOnce(*brush, context.variation);
    }
}
