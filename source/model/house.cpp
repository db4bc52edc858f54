#include "model/house.h"

#include "model/door.h"
#include "model/map.h"
#include "model/tile.h"

#include <algorithm>
#include <sstream>

void House::addTile(Tile* tile)
{
    tile->houseId = id;
    tiles.push_back(tile->getPosition());
}

void House::removeTile(Tile* tile)
{
    auto found = std::find(tiles.begin(), tiles.end(), tile->getPosition());
    if (found == tiles.end()) {
        return;
    }
    tiles.erase(found);
    tile->houseId = 0;
}

void House::clean()
{
    for (const Position& position : tiles) {
        if (Tile* tile = map->getTile(position)) {
            tile->houseId = 0;
        }
    }
    if (Tile* exitTile = map->getTile(exit)) {
        TileCell::removeHouseExit(exitTile, this);
    }
}

int House::getSize() const
{
    return int(std::count_if(tiles.begin(), tiles.end(), [this](const Position& position) {
        const Tile* tile = map->getTile(position);
        return tile && !tile->isBlocking();
    }));
}

Position House::getDoorPosition(uint8_t doorId) const
{
    for (const Position& position : tiles) {
        const Tile* tile = map->getTile(position);
        if (!tile) {
            continue;
        }
        for (const Item* item : tile->items) {
            const Door* door = dynamic_cast<const Door*>(item);
            if (door && door->getDoorId() == doorId) {
                return position;
            }
        }
    }
    return Position();
}

std::string House::getDescription() const
{
    std::ostringstream text;
    text << name << " (ID:" << id << "; Rent: " << rent << ")";
    return text.str();
}

bool House::setExit(const Position& position, Map& exitMap)
{
    if (!position.isValid()) {
        return false;
    }
    if (position == exit || position == Position()) {
        return true;
    }
    if (exit != Position()) {
        if (Tile* oldExitTile = exitMap.getTile(exit)) {
            TileCell::removeHouseExit(oldExitTile, this);
        }
    }
    Tile* exitTile = exitMap.getOrCreateTile(position);
    TileCell::addHouseExit(exitTile, this);
    exit = position;
    return true;
}

bool HouseList::addHouse(std::unique_ptr<House> house)
{
    house->map = map_;
    if (houses_.count(house->id) != 0) {
        // Its tiles carry the id of the listed house, which does not list them.
        house->clean();
        return false;
    }
    highestId_ = std::max(highestId_, house->id);
    const uint32_t id = house->id;
    houses_.emplace(id, std::move(house));
    return true;
}

House* HouseList::getHouse(uint32_t id) const
{
    auto found = houses_.find(id);
    return found == houses_.end() ? nullptr : found->second.get();
}

void HouseList::removeHouse(House* house)
{
    auto found = houses_.find(house->id);
    std::unique_ptr<House> removed;
    if (found != houses_.end() && found->second.get() == house) {
        removed = std::move(found->second);
        houses_.erase(found);
    }
    house->clean();
    // A house that was not listed stays with its owner.
}
