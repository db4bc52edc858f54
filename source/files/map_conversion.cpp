// Carrying a map to another client release: the OTBM version is only stored,
// while a change of release rewrites the item ids of every tile through the
// built-in rules that the two releases select.
#include "files/map_conversion.h"

#include "files/conversion_table.h"
#include "model/container.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/tile_pass.h"

namespace {

// OTBM version 3 needs release 8.50 or later.
constexpr uint32_t otbmVersion3 = 3;
constexpr uint32_t firstReleaseOfOtbmVersion3 = 15;
// Release ids: 8.10, "8.54 (bad)" and 8.54.
constexpr uint32_t release810 = 8;
constexpr uint32_t release854Bad = 16;
constexpr uint32_t release854 = 17;

ConversionTable chooseTable(uint32_t from, uint32_t to)
{
    if (from < release810 && to >= release810) {
        return makeConversionTable800To810();
    }
    if (from == release854Bad && to >= release854) {
        return makeConversionTable854BadTo854();
    }
    // Any other pair, 7.60 or later back to 7.40 among them, keeps its ids.
    return makeEmptyConversionTable();
}

bool isGroundId(uint16_t id)
{
    return itemTypes().getItemType(id).isGroundTile();
}

struct ItemIds {
    uint16_t actionId;
    uint16_t uniqueId;
    bool any() const { return actionId != 0 || uniqueId != 0; }
};

void giveIds(Item& item, const ItemIds& ids)
{
    item.setActionId(ids.actionId);
    item.setUniqueId(ids.uniqueId);
}

using Items = std::vector<std::unique_ptr<Item>>;

Items convertItems(Items items, const ConversionTable& table);

// The contents of a container go through the same rules, at any depth.
void convertContents(Item& item, const ConversionTable& table)
{
    if (auto* container = dynamic_cast<Container*>(&item); container && container->getItemCount() > 0) {
        for (std::unique_ptr<Item>& inner : convertItems(container->takeContents(), table)) {
            container->addItem(std::move(inner));
        }
    }
}

// What replaces one item that has a rule. A lone replacement is the item
// itself; of several, the first is the replacement and the others what it
// now needs beside it, so the first keeps a door's or a quest item's ids.
// What a replaced container held goes into the first new container, or
// after the new items when none is one.
Items replaceItem(std::unique_ptr<Item> old, const std::vector<uint16_t>& newIds, const ConversionTable& table)
{
    const ItemIds ids{old->getActionId(), old->getUniqueId()};
    Items made;
    for (uint16_t newId : newIds) {
        made.push_back(Item::create(newId));
    }
    if (!made.empty() && (made.size() == 1 || ids.any())) {
        giveIds(*made.front(), ids);
    }
    auto* oldContainer = dynamic_cast<Container*>(old.get());
    if (!oldContainer || oldContainer->getItemCount() == 0) {
        return made;
    }
    Items contents = convertItems(oldContainer->takeContents(), table);
    Container* into = nullptr;
    for (const std::unique_ptr<Item>& item : made) {
        if ((into = dynamic_cast<Container*>(item.get()))) {
            break;
        }
    }
    for (std::unique_ptr<Item>& inner : contents) {
        if (into) {
            into->addItem(std::move(inner));
        } else {
            made.push_back(std::move(inner));
        }
    }
    return made;
}

// Each item with a rule gives way to its new items at its place; these are
// not looked up again, so one conversion applies one rule to a piece.
Items convertItems(Items items, const ConversionTable& table)
{
    Items converted;
    for (std::unique_ptr<Item>& item : items) {
        const auto rule = table.find(item->getId());
        if (rule == table.end()) {
            convertContents(*item, table);
            converted.push_back(std::move(item));
            continue;
        }
        for (std::unique_ptr<Item>& replacement : replaceItem(std::move(item), rule->second, table)) {
            converted.push_back(std::move(replacement));
        }
    }
    return converted;
}

// A ground with a rule: new grounds take the old ground's ids and its slot,
// the other new items go to the bottom of the stack. When no new item is a
// ground, the first of them keeps the ids. Answers how many went there.
size_t convertGround(Tile& tile, const ConversionTable& table)
{
    if (!tile.ground) {
        return 0;
    }
    const auto rule = table.find(tile.ground->getId());
    if (rule == table.end()) {
        return 0;
    }
    const ItemIds ids{tile.ground->getActionId(), tile.ground->getUniqueId()};
    tile.ground.reset();
    size_t inserted = 0;
    Item* firstOther = nullptr;
    for (uint16_t newId : rule->second) {
        std::unique_ptr<Item> item = Item::create(newId);
        if (isGroundId(newId)) {
            giveIds(*item, ids);
            tile.addItem(std::move(item));
        } else {
            firstOther = firstOther ? firstOther : item.get();
            tile.items.insert(0, std::move(item));
            ++inserted;
        }
    }
    if (!tile.ground && firstOther && ids.any()) {
        giveIds(*firstOther, ids);
    }
    return inserted;
}

void convertStack(Tile& tile, const ConversionTable& table, size_t from)
{
    for (size_t index = from; index < tile.items.size();) {
        const auto rule = table.find(tile.items[index]->getId());
        if (rule == table.end()) {
            convertContents(*tile.items[index], table);
            ++index;
            continue;
        }
        for (std::unique_ptr<Item>& replacement : replaceItem(tile.items.take(index), rule->second, table)) {
            tile.items.insert(index++, std::move(replacement));
        }
    }
}

} // namespace

bool convertMapVersion(Map& map, MapVersion target, bool showProgress, std::string& error)
{
    const MapVersion current = map.getVersion();
    if (target.clientReleaseId == current.clientReleaseId) {
        if (target != current) {
            map.setVersion(target);
            map.setChanged();
        }
        return true;
    }
    if (target.otbmVersion == otbmVersion3 && target.clientReleaseId < firstReleaseOfOtbmVersion3) {
        error = "The map was not converted: OTBM version 3 needs client release 8.50 or later.";
        return false;
    }
    const ConversionTable table = chooseTable(current.clientReleaseId, target.clientReleaseId);
    if (showProgress) {
        reporter().createLoadBar("Converting map ...");
    }
    forEachTileWithContents(map, showProgress,
                            [&table](Tile& tile) { convertStack(tile, table, convertGround(tile, table)); });
    if (showProgress) {
        reporter().destroyLoadBar();
    }
    map.setVersion(target);
    map.setChanged();
    return true;
}
