// The wall alignment pass of WallBrush.
#include "editing/item_brushes.h"
#include "editing/wall_brush.h"

#include "editing/wall_decoration_brush.h"
#include "model/base_map.h"
#include "model/tile.h"

#include <array>
#include <memory>
#include <vector>

namespace {

// A mask of joined neighbours is the alignment itself.
int alignmentOfMask(uint32_t mask)
{
    return int(mask);
}

// When a brush has no item for the exact shape: only the north and west
// neighbours count (pole, vertical, horizontal, corner).
int fallbackAlignmentOfMask(uint32_t mask)
{
    static constexpr std::array<int, 4> byNorthAndWest = {WallAlignment::pole, WallAlignment::vertical,
                                                          WallAlignment::horizontal, 3};
    // The and with 3 drops the east (4) and south (8) bits, so the index stays within 0 to 3: mask
    // 13 (north, east, south) becomes 1, vertical.
    return byNorthAndWest[mask & 3];
}

const WallDecorationBrush* decorationBrushOf(const Item& item)
{
    // The cast of a null brush gives null, so a wall item without a brush counts as no decoration.
    return item.isWall() ? dynamic_cast<const WallDecorationBrush*>(wallBrushOf(item)) : nullptr;
}

// Walks the tile's items once with position_ as the cursor. Walls to keep are moved into readd_,
// new items are appended there, and replaced walls stay on the tile until run removes them.
class WallAlignmentPass {
public:
    WallAlignmentPass(const BaseMap& map, Tile& tile) : map_(map), tile_(tile) {}

    void run()
    {
        size_t position = 0;
        while (position < tile_.items.size() && tile_.items[position]->isBorder()) {
            ++position;
        }
        position_ = position;
        // Ends because each call either takes an item out of the tile or moves position_ forward.
        while (position_ < tile_.items.size()) {
            alignItemAtPosition();
        }
        // The walls to keep are in readd_ by now. Adding them back before this call would delete
        // them as well.
        tile_.removeAllWalls();
        for (std::unique_ptr<Item>& item : readd_) {
            tile_.addItem(std::move(item));
        }
    }

private:
    Item& current() const { return *tile_.items[position_]; }
    // Taking the item out brings the next one to position_, so the cursor must not be advanced
    // afterwards.
    void keepCurrent() { readd_.push_back(tile_.items.take(position_)); }
    void addNew(uint16_t id, const Item& replaced)
    {
        // When no item can be made for the id nothing is added, and the replaced one is still
        // removed.
        if (auto item = Item::create(id)) {
            if (replaced.isSelected()) {
                item->select();
            }
            readd_.push_back(std::move(item));
        }
    }

    void alignItemAtPosition()
    {
        Item& item = current();
        // Items that are no wall, or whose wall has no brush, are stepped over where they lie.
        const WallBrush* brush = item.isWall() ? wallBrushOf(item) : nullptr;
        if (!brush) {
            ++position_;
            return;
        }
        if (decorationBrushOf(item)) {
            // A decoration without a wall of this pass below it.
            keepCurrent();
            return;
        }
        // Only the four neighbours are read, so the items already taken out of this tile do not
        // alter the mask.
        const uint32_t mask = brush->wallMaskAt(map_, tile_.getPosition());
        // The fallback is tried only after the exact shape failed, and a failed try leaves
        // position_ where it was. With mask 7 and no item for it, 7 & 3 gives 3, the corner.
        if (!tryAlignment(*brush, alignmentOfMask(mask)) && !tryAlignment(*brush, fallbackAlignmentOfMask(mask))) {
            // Neither alignment has an item: the wall is deleted with the
            // other replaced walls.
            ++position_;
        }
    }

    // False when the alignment leaves the wall undecided.
    bool tryAlignment(const WallBrush& brush, int alignment)
    {
        Item& item = current();
        const int own = item.getWallAlignment();
        // Must come before the comparison: 16 never equals an alignment made from a mask, so such
        // a wall would otherwise be replaced. Decorations above it are left to
        // alignItemAtPosition, which keeps them unchanged.
        if (own == WallAlignment::untouchable) {
            keepCurrent();
            return true;
        }
        // A wall already of this alignment keeps its very item, so no new variant is drawn by
        // chance and a door remains the door it is.
        if (own == alignment) {
            keepCurrent();
            keepDecorations(alignment);
            return true;
        }
        if (const uint16_t id = brush.pickAlongRedirects(alignment); id != 0) {
            addNew(id, item);
            // The old wall stays behind for run to remove. The step has to precede
            // replaceDecorations, which begins at position_ and would stop at once on the wall
            // itself.
            ++position_;
            replaceDecorations(alignment);
            return true;
        }
        return false;
    }

    // After a kept wall: decorations of its alignment stay, others get the
    // item of the alignment.
    void keepDecorations(int alignment)
    {
        // Covers the unbroken run of decorations above the wall; the first other item ends it.
        while (position_ < tile_.items.size()) {
            const Item& decoration = current();
            const WallDecorationBrush* brush = decorationBrushOf(decoration);
            if (!brush) {
                return;
            }
            if (decoration.getWallAlignment() == alignment) {
                keepCurrent();
                continue;
            }
            // Without an item for the alignment nothing is added, and the decoration goes away
            // with the replaced walls.
            if (const uint16_t id = pickOwn(*brush, alignment); id != 0) {
                addNew(id, decoration);
            }
            ++position_;
        }
    }

    // After a replaced wall: every decoration gets the item of the new
    // alignment.
    void replaceDecorations(int alignment)
    {
        // Unlike keepDecorations, this draws a new item even for a decoration that already has the
        // alignment.
        while (position_ < tile_.items.size()) {
            const Item& decoration = current();
            const WallDecorationBrush* brush = decorationBrushOf(decoration);
            if (!brush) {
                return;
            }
            if (const uint16_t id = pickOwn(*brush, alignment); id != 0) {
                addNew(id, decoration);
            }
            ++position_;
        }
    }

    static uint16_t pickOwn(const WallBrush& brush, int alignment)
    {
        // Looks at the decoration's own brush and follows no redirects, unlike the pick for the
        // wall below it. The alignment comes from a mask, so it is a valid index.
        return brush.nodes[alignment].pickOrFirst();
    }

    const BaseMap& map_;
    Tile& tile_;
    size_t position_ = 0;
    std::vector<std::unique_ptr<Item>> readd_;
};

} // namespace

uint32_t WallBrush::wallMaskAt(const BaseMap& map, const Position& position) const
{
    struct Side {
        int32_t dx;
        int32_t dy;
        uint32_t bit;
    };
    static constexpr std::array<Side, 4> sides = {{{0, -1, 1}, {-1, 0, 2}, {1, 0, 4}, {0, 1, 8}}};
    uint32_t mask = 0;
    for (const Side& side : sides) {
        const Position neighbour(position.x + side.dx, position.y + side.dy, position.z);
        // The validity test comes first, since at column 0 the west side would be x = -1. Walls to
        // the north and south give 1 | 8 = 9, vertical.
        if (neighbour.isValid() && hasMatchingWallAt(map, neighbour.x, neighbour.y, neighbour.z, *this)) {
            mask |= side.bit;
        }
    }
    return mask;
}

uint16_t WallBrush::pickAlongRedirects(int alignment) const
{
    // The chain begins with this brush, so a redirect target supplies an item only where the
    // brushes before it have none.
    for (const WallBrush* brush : redirectChain()) {
        if (const uint16_t id = brush->nodes[alignment].pickOrFirst(); id != 0) {
            return id;
        }
    }
    return 0;
}

void WallBrush::alignTile(const BaseMap& map, Tile& tile)
{
    WallAlignmentPass(map, tile).run();
}
