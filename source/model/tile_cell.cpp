#include "model/tile_cell.h"

#include "model/house.h"
#include "model/tile.h"

#include <algorithm>

TileCell::TileCell() = default;
TileCell::~TileCell() = default;

int TileCell::size() const
{
    if (tile) {
        return tile->size();
    }
    return (houseExits ? 1 : 0) + waypointCount_ + spawnCount_;
}

void TileCell::addHouseExit(Tile* tile, const House* house)
{
    if (tile && house) {
        tile->cell->addHouseExit(house->id);
    }
}

void TileCell::removeHouseExit(Tile* tile, const House* house)
{
    if (tile && house) {
        tile->cell->removeHouseExit(house->id);
    }
}

void TileCell::addHouseExit(uint32_t houseId)
{
    if (!houseExits) {
        houseExits = std::make_unique<HouseExitList>();
    }
    houseExits->push_back(houseId);
}

void TileCell::removeHouseExit(uint32_t houseId)
{
    if (!houseExits) {
        return;
    }
    auto found = std::find(houseExits->begin(), houseExits->end(), houseId);
    if (found != houseExits->end()) {
        houseExits->erase(found);
    }
}
