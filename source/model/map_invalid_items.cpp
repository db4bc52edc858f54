#include "model/item_type_table.h"
#include "model/map.h"
#include "model/tile_pass.h"

void Map::removeInvalidItems()
{
    const ItemTypeTable& table = itemTypes();
    bool removedAny = false;
    workbench().createLoadBar("Removing invalid tiles...");
    forEachTileWithContents(*this, true, [&table, &removedAny](Tile& tile) {
        // A ground of an unknown id stays: without it the tile would be a
        // hole in the floor.
        bool removedHere = false;
        for (size_t index = 0; index < tile.items.size();) {
            if (table.typeExists(tile.items[index]->getId())) {
                ++index;
            } else {
                tile.items.erase(index);
                removedHere = true;
            }
        }
        if (removedHere) {
            tile.update();
            removedAny = true;
        }
    });
    workbench().destroyLoadBar();
    // The map now differs from its file: closing it must offer a save.
    if (removedAny) {
        setChanged();
    }
}
