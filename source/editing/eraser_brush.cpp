/*
 * Removes items through a predicate that answers true for what has to go; the setting is read once
 * per call and captured by it.
 */
#include "editing/eraser_brush.h"

#include "model/settings.h"
#include "model/tile.h"

namespace {

bool leavesUnique()
{
    return settings().getBoolean(SettingId::ERASER_LEAVE_UNIQUE);
}

} // namespace

void EraserBrush::draw(BaseMap&, Tile& tile, const DrawArguments&)
{
    const bool leave = leavesUnique();
    tile.deleteItemsWhere([leave](const Item& item) { return !(leave && (item.hasAttributeMap() || item.isBorder())); });
}

void EraserBrush::erase(BaseMap&, Tile& tile)
{
    const bool leave = leavesUnique();
    tile.deleteItemsWhere([leave](const Item& item) { return !(leave && item.hasAttributeMap()); });
    // The ground is held apart from the item list, so it needs its own test.
    if (tile.ground && !(leave && tile.ground->hasAttributeMap())) {
        tile.ground.reset();
    }
}
