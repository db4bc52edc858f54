#include "model/container.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/tile_pass.h"

#include <vector>

namespace {

// Deletes the items of unknown types inside the container, however deep, and
// walks with a stack of its own rather than by recursion.
void removeInvalidContents(Container& outer, const ItemTypeTable& table)
{
    std::vector<Container*> pending{&outer};
    while (!pending.empty()) {
        Container& container = *pending.back();
        pending.pop_back();
        container.eraseContentsWhere([&table](const Item& item) { return !table.typeExists(item.getId()); });
        for (const std::unique_ptr<Item>& content : container.getContents()) {
            if (auto* inner = dynamic_cast<Container*>(content.get())) {
                pending.push_back(inner);
            }
        }
    }
}

} // namespace

void Map::removeInvalidItems()
{
    const ItemTypeTable& table = itemTypes();
    reporter().createLoadBar("Removing invalid tiles...");
    forEachTileWithContents(*this, true, [&table](Tile& tile) {
        // A ground of an unknown id stays: without it the tile would be a
        // hole in the floor. Its contents, if it holds any, are cleaned.
        if (auto* groundContainer = dynamic_cast<Container*>(tile.ground.get())) {
            removeInvalidContents(*groundContainer, table);
        }
        for (size_t index = 0; index < tile.items.size();) {
            if (!table.typeExists(tile.items[index]->getId())) {
                tile.items.erase(index);
                continue;
            }
            if (auto* container = dynamic_cast<Container*>(tile.items[index])) {
                removeInvalidContents(*container, table);
            }
            ++index;
        }
        // What was deleted may have been what made the tile blocking,
        // selected or a table.
        tile.update();
    });
    reporter().destroyLoadBar();
}
