#include "editing/item_search.h"

#include "model/container.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/reporter.h"

#include <deque>

namespace {

constexpr uint64_t progressInterval = 32768;

// Visits the item, then, for a container, its contents breadth first.
// Answers false as soon as visit does (the walk stops).
template <typename Visit>
bool visitWithContents(Item& item, Visit& visit)
{
    if (!visit(item)) {
        return false;
    }
    const auto* top = dynamic_cast<const Container*>(&item);
    if (!top) {
        return true;
    }
    std::deque<const Container*> level{top};
    while (!level.empty()) {
        const Container* container = level.front();
        level.pop_front();
        for (const std::unique_ptr<Item>& content : container->getContents()) {
            if (!visit(*content)) {
                return false;
            }
            if (const auto* inner = dynamic_cast<const Container*>(content.get())) {
                level.push_back(inner);
            }
        }
    }
    return true;
}

// The walk of both searches: visit (tile, item) for every item of every tile
// until it answers false. The load bar steps once a tile, on tiles that hold
// an item, when the tile's number (counted from 1) is a multiple of the step.
template <typename Visit>
void forEachItemOfMap(const Map& map, Visit visit)
{
    uint64_t counted = 0;
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        Tile& tile = *it->tile;
        ++counted;
        if (counted % progressInterval == 0 && (tile.ground || !tile.items.empty())) {
            reporter().setLoadDone(int(counted * 100 / map.getTileCount()));
        }
        auto visitOfTile = [&tile, &visit](Item& item) { return visit(tile, item); };
        if (tile.ground && !visitWithContents(*tile.ground, visitOfTile)) {
            return;
        }
        for (Item* item : tile.items) {
            if (!visitWithContents(*item, visitOfTile)) {
                return;
            }
        }
    }
}

bool isFilledContainer(const Item& item)
{
    const auto* container = dynamic_cast<const Container*>(&item);
    return container && container->getItemCount() != 0;
}

} // namespace

void searchItemsById(const Map& map, ItemSearch& search)
{
    forEachItemOfMap(map, [&search](Tile& tile, Item& item) {
        if (item.getId() != search.itemId) {
            return true;
        }
        if (search.results.size() == itemSearchResultLimit) {
            search.limitReached = true;
            return false;
        }
        search.results.push_back({&tile, &item});
        return true;
    });
}

void searchSpecialItems(const Map& map, SpecialItemSearch& search)
{
    forEachItemOfMap(map, [&search](Tile& tile, Item& item) {
        if ((search.uniqueIds && item.getUniqueId() != 0) || (search.actionIds && item.getActionId() != 0) ||
            (search.containers && isFilledContainer(item)) || (search.texts && !item.getText().empty())) {
            search.results.push_back({&tile, &item});
        }
        return true;
    });
}

std::string describeFoundItem(const Item& item)
{
    std::string text;
    if (item.getUniqueId() != 0) {
        text += "UID:" + std::to_string(item.getUniqueId()) + " ";
    }
    if (item.getActionId() != 0) {
        text += "AID:" + std::to_string(item.getActionId()) + " ";
    }
    text += item.getName();
    if (dynamic_cast<const Container*>(&item)) {
        text += " (Container) ";
    }
    if (const std::string itemText = item.getText(); !itemText.empty()) {
        text += " (Text: " + itemText + ") ";
    }
    return text;
}
