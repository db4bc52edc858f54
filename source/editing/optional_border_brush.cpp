/*
 * Sets or clears a tile's optional border mark and lays no border itself; canDrawAt judges a
 * position by the grounds on and around it, and draw and erase do not repeat that check.
 */
#include "editing/optional_border_brush.h"

#include "editing/ground_brush.h"
#include "editing/item_brushes.h"
#include "editing/neighbour_mask.h"
#include "model/base_map.h"
#include "model/tile.h"

namespace {

bool hasOptionalBorderGround(const BaseMap& map, const Position& position)
{
    const GroundBrush* brush = groundBrushAt(map, position.x, position.y, position.z);
    return brush && brush->getOptionalBorder();
}

} // namespace

bool OptionalBorderBrush::canDrawAt(const BaseMap& map, const Position& position) const
{
    if (hasOptionalBorderGround(map, position)) {
        return false;
    }
    // A nonzero mask means at least one neighbour qualifies; with only the east one, it is 0x10.
    return neighbourMask(position, [&map](const Position& neighbour) {
               return hasOptionalBorderGround(map, neighbour);
           }) != 0;
}

void OptionalBorderBrush::draw(BaseMap&, Tile& tile, const DrawArguments&)
{
    tile.markOptionalBorder();
}

void OptionalBorderBrush::erase(BaseMap&, Tile& tile)
{
    tile.clearOptionalBorderMark();
}
