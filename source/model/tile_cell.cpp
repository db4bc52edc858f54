/*
 * Routes a cell's counts and house exits to the record its FloorBlock keeps for the cell's x and
 * y. Reads go through bookkeeping(), where none means zero or no exits; writes go through
 * makeBookkeeping(), which also raises one counter shared by the cells of all maps.
 */
#include "model/tile_cell.h"

#include "model/floor_block.h"
#include "model/house.h"
#include "model/tile.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<uint64_t> bookkeepingChanges{0};

} // namespace

// Defined here because the header only declares Tile, and destroying the unique_ptr needs the
// complete type.
TileCell::TileCell() = default;
TileCell::~TileCell() = default;

const CellBookkeeping* TileCell::bookkeeping() const
{
    return FloorBlock::of(*this).bookkeeping(FloorBlock::cellIndex(x, y));
}

uint64_t TileCell::bookkeepingChangeCount()
{
    // Relaxed order is enough for a bare count, but it does not make other threads' bookkeeping
    // writes visible.
    return bookkeepingChanges.load(std::memory_order_relaxed);
}

CellBookkeeping& TileCell::makeBookkeeping()
{
    // Every change of the bookkeeping goes through here.
    bookkeepingChanges.fetch_add(1, std::memory_order_relaxed);
    return FloorBlock::of(*this).makeBookkeeping(FloorBlock::cellIndex(x, y));
}

int TileCell::size() const
{
    // The tile's own size already includes this cell's bookkeeping, so adding it here would count
    // it twice.
    if (tile) {
        return tile->size();
    }
    const CellBookkeeping* kept = bookkeeping();
    // An exit list adds 1 whatever its length, the counts add in full: a list, 2 waypoints and 3
    // spawn areas give 6.
    return kept ? (kept->houseExits ? 1 : 0) + kept->waypointCount + kept->spawnCount : 0;
}

int32_t TileCell::count(int32_t CellBookkeeping::*field) const
{
    const CellBookkeeping* kept = bookkeeping();
    return kept ? kept->*field : 0;
}

void TileCell::setCount(int32_t CellBookkeeping::*field, int32_t value)
{
    // A zero needs no bookkeeping made for it.
    if (value != 0 || bookkeeping()) {
        // A zero is still written once the block has bookkeeping, since it may have to replace an
        // older count.
        makeBookkeeping().*field = value;
    }
}

int32_t TileCell::getSpawnCount() const
{
    return count(&CellBookkeeping::spawnCount);
}

void TileCell::setSpawnCount(int32_t count)
{
    setCount(&CellBookkeeping::spawnCount, count);
}

int32_t TileCell::getWaypointCount() const
{
    return count(&CellBookkeeping::waypointCount);
}

void TileCell::setWaypointCount(int32_t count)
{
    setCount(&CellBookkeeping::waypointCount, count);
}

const HouseExitList* TileCell::getHouseExits() const
{
    const CellBookkeeping* kept = bookkeeping();
    return kept ? kept->houseExits.get() : nullptr;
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
    std::unique_ptr<HouseExitList>& exits = makeBookkeeping().houseExits;
    if (!exits) {
        exits = std::make_unique<HouseExitList>();
    }
    // Ids are not checked for duplicates; removeHouseExit takes off one entry per call, the
    // earliest.
    exits->push_back(houseId);
}

void TileCell::removeHouseExit(uint32_t houseId)
{
    // Looks without making anything first, so a cell without an exit list leaves the change count
    // alone.
    const CellBookkeeping* kept = bookkeeping();
    if (!kept || !kept->houseExits) {
        return;
    }
    HouseExitList& exits = *makeBookkeeping().houseExits;
    auto found = std::find(exits.begin(), exits.end(), houseId);
    if (found != exits.end()) {
        exits.erase(found);
    }
}
