/*
 * Remembers a house by id and adds the move of its exit to an action.
 */
#include "editing/house_exit_brush.h"

#include "editing/action.h"
#include "model/base_map.h"
#include "model/house.h"
#include "model/map.h"
#include "model/tile.h"

void HouseExitBrush::setHouse(const House* house)
{
    houseId_ = house ? house->id : 0;
}

bool HouseExitBrush::canDrawAt(const BaseMap& map, const Position& position) const
{
    const Tile* tile = map.getTile(position);
    return tile && tile->hasGround() && tile->houseId == 0 && !tile->isBlocking();
}

bool HouseExitBrush::addMarkerMove(Action& action, const Map& map, const Position& position) const
{
    // The id may outlast its house, so the house is looked up before anything is added to the
    // action.
    if (!map.houses().getHouse(houseId_)) {
        return false;
    }
    action.addHouseExit({houseId_, position});
    return true;
}
