#include "model/container.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/tile_pass.h"

#include <vector>

namespace {

// Deletes the items of unknown types inside the container, however deep, and
// walks with a stack of its own rather than by recursion. True when it
// deleted any.
bool removeInvalidContents(Container& outer, const ItemTypeTable& table)
{
    bool removed = false;
    std::vector<Container*> pending{&outer};
    while (!pending.empty()) {
        Container& container = *pending.back();
        pending.pop_back();
        const size_t before = container.getItemCount();
        container.eraseContentsWhere([&table](const Item& item) { return !table.typeExists(item.getId()); });
        removed = removed || container.getItemCount() != before;
        for (const std::unique_ptr<Item>& content : container.getContents()) {
            if (auto* inner = dynamic_cast<Container*>(content.get())) {
                pending.push_back(inner);
            }
        }
    }
    return removed;
}

// Deletes the tile's items of unknown types and cleans its containers; true
// when it deleted any.
bool removeInvalidItemsOf(Tile& tile, const ItemTypeTable& table)
{
    bool removed = false;
    // A ground of an unknown id stays: without it the tile would be a hole
    // in the floor. Its contents, if it holds any, are cleaned.
    if (auto* groundContainer = dynamic_cast<Container*>(tile.ground.get())) {
        removed = removeInvalidContents(*groundContainer, table);
    }
    for (size_t index = 0; index < tile.items.size();) {
        if (!table.typeExists(tile.items[index]->getId())) {
            tile.items.erase(index);
            removed = true;
            continue;
        }
        if (auto* container = dynamic_cast<Container*>(tile.items[index])) {
            removed = removeInvalidContents(*container, table) || removed;
        }
        ++index;
    }
    return removed;
}

} // namespace

void Map::removeInvalidItems()
{
    const ItemTypeTable& table = itemTypes();
    bool removedAny = false;
    reporter().createLoadBar("Removing invalid tiles...");
    forEachTileWithContents(*this, true, [&table, &removedAny](Tile& tile) {
        if (removeInvalidItemsOf(tile, table)) {
            // What was deleted may have been what made the tile blocking,
            // selected or a table.
            tile.update();
            removedAny = true;
        }
    });
    reporter().destroyLoadBar();
    // The map now differs from its file: closing it must offer a save.
    if (removedAny) {
        setChanged();
    }
}
