#include "model/item_type_table.h"
#include "model/map.h"
#include "model/tile_pass.h"

void Map::removeInvalidItems()
{
    const ItemTypeTable& table = itemTypes();
    reporter().createLoadBar("Removing invalid tiles...");
    forEachTileWithContents(*this, true, [&table](Tile& tile) {
        // A ground of an unknown id stays: without it the tile would be a
        // hole in the floor.
        for (size_t index = 0; index < tile.items.size();) {
            if (table.typeExists(tile.items[index]->getId())) {
                ++index;
            } else {
                tile.items.erase(index);
            }
        }
    });
    reporter().destroyLoadBar();
}
