/*
 * Claims tiles for the chosen house and releases them again, working directly on the tile it is
 * given. Door numbering runs after the house id is written, and givenDoorIds_ carries the ids
 * already handed out from one tile to the next until the house changes or a new stroke begins.
 */
#include "editing/house_brush.h"

#include "model/door.h"
#include "model/house.h"
#include "model/item_type.h"
#include "model/map.h"
#include "model/settings.h"
#include "model/tile.h"

void HouseBrush::setHouse(House* house)
{
    house_ = house;
    givenDoorIds_.reset();
}

uint32_t HouseBrush::getHouseId() const
{
    return house_ ? house_->id : 0;
}

void HouseBrush::assignDoorIds(Tile& tile, bool renumberAll)
{
    for (Item* item : tile.items) {
        auto* door = dynamic_cast<Door*>(item);
        // Without renumberAll a door that already has a nonzero id keeps it.
        if (!door || (!renumberAll && door->getDoorId() != 0)) {
            continue;
        }
        const uint8_t doorId = house_->getEmptyDoorId(givenDoorIds_);
        door->setDoorId(doorId);
        givenDoorIds_.set(doorId);
    }
}

void HouseBrush::draw(BaseMap& map, Tile& tile, const DrawArguments&)
{
    const uint32_t previous = tile.houseId;
    tile.mapFlags |= TileMapFlag::protectionZone;
    tile.houseId = getHouseId();
    if (settings().getBoolean(SettingId::HOUSE_BRUSH_REMOVE_ITEMS)) {
        tile.deleteItemsWhere([](const Item& item) { return item.getItemType().moveable; });
    }
    // Doors are numbered only when the target is a Map itself, not another kind of BaseMap.
    if (settings().getBoolean(SettingId::AUTO_ASSIGN_DOORID) && house_ && dynamic_cast<Map*>(&map)) {
        assignDoorIds(tile, previous != 0);
    }
}

void HouseBrush::erase(BaseMap&, Tile& tile)
{
    // A protection zone on a tile outside any house is left alone.
    if (tile.houseId != 0) {
        tile.mapFlags &= static_cast<uint16_t>(~TileMapFlag::protectionZone);
    }
    tile.houseId = 0;
    if (settings().getBoolean(SettingId::AUTO_ASSIGN_DOORID)) {
        for (Item* item : tile.items) {
            if (auto* door = dynamic_cast<Door*>(item)) {
                door->setDoorId(0);
            }
        }
    }
}
