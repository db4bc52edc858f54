/*
 * Keeps a house's tile list and exit in step with the marks they leave on the map. A house stores
 * positions and not tiles, so each walk looks the tiles up in the map and passes over positions
 * without one. The door queries share the walk of forEachDoor. HouseList owns the listed houses,
 * and it cleans a house it refuses or removes, because tiles and exit cells would otherwise still
 * refer to it.
 */
#include "model/house.h"

#include "model/door.h"
#include "model/map.h"
#include "model/tile.h"

#include <algorithm>
#include <bitset>
#include <sstream>

void House::addTile(Tile* tile)
{
    tile->houseId = id;
    tiles.push_back(tile->getPosition());
}

void House::removeTile(Tile* tile)
{
    if (removePosition(tile->getPosition())) {
        tile->houseId = 0;
    }
}

bool House::removePosition(const Position& position)
{
    auto found = std::find(tiles.begin(), tiles.end(), position);
    if (found == tiles.end()) {
        return false;
    }
    tiles.erase(found);
    return true;
}

void House::clean()
{
    // Only the marks on the map go: the list of positions and the exit stay in the house as they
    // were.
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
        // A position listed twice counts twice.
        const Tile* tile = map->getTile(position);
        return tile && !tile->isBlocking();
    }));
}

template <typename Visit>
void House::forEachDoor(Visit visit) const
{
    for (const Position& position : tiles) {
        const Tile* tile = map->getTile(position);
        if (!tile) {
            continue;
        }
        for (const Item* item : tile->items) {
            if (const Door* door = dynamic_cast<const Door*>(item)) {
                if (visit(position, *door)) {
                    return;
                }
            }
        }
    }
}

Position House::getDoorPosition(uint8_t doorId) const
{
    // Stays the default position when no door matches, so callers must take that as not found.
    Position found;
    forEachDoor([&](const Position& position, const Door& door) {
        if (door.getDoorId() != doorId) {
            return false;
        }
        found = position;
        return true;
    });
    return found;
}

uint8_t House::getEmptyDoorId() const
{
    return getEmptyDoorId(std::bitset<256>());
}

uint8_t House::getEmptyDoorId(const std::bitset<256>& alsoTaken) const
{
    std::bitset<256> used = alsoTaken;
    forEachDoor([&](const Position&, const Door& door) {
        // Answering false keeps the walk going, so every door is seen.
        used.set(door.getDoorId());
        return false;
    });
    // 0 is never handed out, and 255 needs no test because it is the answer either way. With 1, 2
    // and 4 used, the loop stops at 3.
    for (int doorId = 1; doorId < 255; ++doorId) {
        if (!used.test(doorId)) {
            return uint8_t(doorId);
        }
    }
    return 255;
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
    // The default position answers true but leaves the exit where it is; taking an exit away is
    // the work of clearExit.
    if (position == exit || position == Position()) {
        return true;
    }
    // The old exit is still needed to find the cell that lists this house, so the member is
    // overwritten last.
    if (exit != Position()) {
        if (Tile* oldExitTile = exitMap.getTile(exit)) {
            TileCell::removeHouseExit(oldExitTile, this);
        }
    }
    // A missing tile is created, since the exit is recorded through the tile at its position.
    Tile* exitTile = exitMap.getOrCreateTile(position);
    TileCell::addHouseExit(exitTile, this);
    exit = position;
    return true;
}

void House::clearExit(Map& exitMap)
{
    if (exit == Position()) {
        return;
    }
    if (Tile* exitTile = exitMap.getTile(exit)) {
        TileCell::removeHouseExit(exitTile, this);
    }
    exit = Position();
}

bool HouseList::addHouse(std::unique_ptr<House> house)
{
    // Set before the id is tested, because clean looks the tiles up through this map.
    house->map = map_;
    if (houses_.count(house->id) != 0) {
        // Its tiles carry the id of the listed house, which does not list them.
        house->clean();
        return false;
    }
    // removeHouse does not lower this, so it can exceed every id still listed.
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
    // Held until the house is clean; a house that is not listed stays with
    // whoever owns it.
    std::unique_ptr<House> removed;
    // The pointer is compared as well as the id: a house that is not listed may carry the id of
    // one that is, which must stay.
    if (auto found = houses_.find(house->id); found != houses_.end() && found->second.get() == house) {
        removed = std::move(found->second);
        houses_.erase(found);
    }
    house->clean();
}
