/*
 * Hangs decorations on the walls of a tile. The draw loop walks the item stack, asks decorationFor
 * for an item id per wall, and inserts the new item directly above that wall. The id comes from
 * lists kept per wall alignment, where doors and plain walls are looked up differently. An id of 0
 * means nothing is hung.
 */
#include "editing/wall_decoration_brush.h"

#include "editing/item_brushes.h"
#include "model/item_type_table.h"
#include "model/tile.h"

uint16_t WallDecorationBrush::decorationFor(const Item& wall) const
{
    const int alignment = wall.getWallAlignment();
    if (alignment < 0 || alignment >= WallAlignment::count) {
        return 0;
    }
    if (!wall.isBrushDoor()) {
        return nodes[alignment].pick();
    }
    // A door gets the decoration of its own kind and open state, or else the
    // last one of its kind.
    const uint32_t kind = wallBrushOf(wall)->getDoorTypeOfItem(wall.getId());
    const bool open = wall.isOpenDoor();
    // Stays 0 when the alignment lists no door of this kind, and draw then adds nothing.
    uint16_t lastOfKind = 0;
    for (const DoorEntry& entry : doors[alignment]) {
        if (entry.type != kind) {
            continue;
        }
        if (itemTypes().getItemType(entry.id).isOpenDoor == open) {
            return entry.id;
        }
        lastOfKind = entry.id;
    }
    return lastOfKind;
}

void WallDecorationBrush::draw(BaseMap&, Tile& tile, const DrawArguments&)
{
    removeOwnWalls(tile);
    for (size_t index = 0; index < tile.items.size(); ++index) {
        const Item& item = *tile.items[index];
        const WallBrush* wallBrush = item.isWall() ? wallBrushOf(item) : nullptr;
        // Walls of a decoration brush are skipped, so a decoration never receives one itself.
        if (item.isBorder() || !wallBrush || dynamic_cast<const WallDecorationBrush*>(wallBrush)) {
            continue;
        }
        if (const uint16_t id = decorationFor(item); id != 0) {
            if (auto decoration = Item::create(id)) {
                tile.items.insert(index + 1, std::move(decoration));
                // Steps over the new item: with a wall at 2, its decoration lands at 3 and the
                // loop goes on at 4.
                ++index;
            }
        }
    }
}
