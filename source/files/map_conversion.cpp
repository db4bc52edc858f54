// Carrying a map to another client release: the OTBM version is only stored,
// while a change of release rewrites the item ids of every tile through the
// built-in rules that the two releases select.
#include "files/map_conversion.h"

#include "files/conversion_table.h"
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
};

void giveIds(Item& item, const ItemIds& ids)
{
    item.setActionId(ids.actionId);
    item.setUniqueId(ids.uniqueId);
}

// A ground with a rule: new grounds take the old ground's ids and its slot,
// the other new items go to the bottom of the stack. Answers how many went
// there.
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
    for (uint16_t newId : rule->second) {
        std::unique_ptr<Item> item = Item::create(newId);
        if (isGroundId(newId)) {
            giveIds(*item, ids);
            tile.addItem(std::move(item));
        } else {
            tile.items.insert(0, std::move(item));
            ++inserted;
        }
    }
    return inserted;
}

// Each item with a rule gives way to its new items at its place; these are
// not looked up again, so one conversion applies one rule to a piece.
void convertStack(Tile& tile, const ConversionTable& table, size_t from)
{
    for (size_t index = from; index < tile.items.size();) {
        const auto rule = table.find(tile.items[index]->getId());
        if (rule == table.end()) {
            ++index;
            continue;
        }
        const ItemIds ids{tile.items[index]->getActionId(), tile.items[index]->getUniqueId()};
        tile.items.erase(index);
        const std::vector<uint16_t>& newIds = rule->second;
        for (size_t order = 0; order < newIds.size(); ++order) {
            std::unique_ptr<Item> item = Item::create(newIds[order]);
            // A lone replacement is the item itself; of several, the first is
            // the replacement and the others what it now needs beside it, so
            // the first keeps a door's or a quest item's ids.
            if (newIds.size() == 1 || (order == 0 && (ids.actionId != 0 || ids.uniqueId != 0))) {
                giveIds(*item, ids);
            }
            tile.items.insert(index + order, std::move(item));
        }
        index += newIds.size();
    }
}

} // namespace

bool convertMapVersion(Map& map, MapVersion target, bool showProgress)
{
    const MapVersion current = map.getVersion();
    if (target.clientReleaseId == current.clientReleaseId) {
        map.setVersion(target);
        return true;
    }
    if (target.otbmVersion == otbmVersion3 && target.clientReleaseId < firstReleaseOfOtbmVersion3) {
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
    return true;
}
