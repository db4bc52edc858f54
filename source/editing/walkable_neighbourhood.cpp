#include "editing/walkable_neighbourhood.h"

#include "model/map.h"
#include "model/tile.h"

#include <algorithm>

namespace {

constexpr int columnsAround = 10, rowsAround = 8;

struct FloorRange {
    int from;
    int to;
};

FloorRange floorsAround(int z)
{
    if (z <= groundFloor) {
        return {0, 9};
    }
    return {std::max(z - 2, groundFloor), std::min(z + 2, mapMaxFloor)};
}

// Every floor at or above ground level looks at the same floors; each floor
// underground has floors of its own.
uint32_t floorRangeOf(int z) { return z <= groundFloor ? 0 : uint32_t(z - groundFloor); }

uint32_t blockKey(uint32_t floors, int blockX, int blockY)
{
    return floors << 24 | uint32_t(blockX) << 12 | uint32_t(blockY);
}

// The bits from..to (within one block) set.
uint16_t bitsBetween(int from, int to) { return uint16_t(((1u << (to - from + 1)) - 1) << from); }

} // namespace

bool isWalkable(const Tile& tile) { return !tile.isBlocking() && (tile.ground || !tile.items.empty()); }

WalkableNeighbourhood::WalkableNeighbourhood(const Map& map)
{
    // The walk goes block by block of the index, so the next walkable tile
    // of a set of floors mostly falls into the block of the one before.
    std::array<LastBlock, floorRangeCount> lastBlocks{};
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        if (isWalkable(*it->tile)) {
            addWalkable(it->tile->getPosition(), lastBlocks);
        }
    }
}

void WalkableNeighbourhood::addWalkable(const Position& position, std::array<LastBlock, floorRangeCount>& lastBlocks)
{
    const int blockX = position.x / blockSide, blockY = position.y / blockSide;
    const auto mark = [&](uint32_t floors) {
        LastBlock& last = lastBlocks[floors];
        const uint32_t key = blockKey(floors, blockX, blockY);
        if (!last.rows || last.key != key) {
            last = {key, &blocks_[key]};
        }
        (*last.rows)[position.y % blockSide] |= uint16_t(1u << (position.x % blockSide));
    };
    // Ground level stands for every floor above it: they share their floors.
    for (int z = groundFloor; z <= mapMaxFloor; ++z) {
        const FloorRange range = floorsAround(z);
        if (position.z >= range.from && position.z <= range.to) {
            mark(floorRangeOf(z));
        }
    }
}

bool WalkableNeighbourhood::blockHasWalkable(uint32_t floors, int blockX, int blockY, int fromX, int toX, int fromY,
                                             int toY) const
{
    const auto found = blocks_.find(blockKey(floors, blockX, blockY));
    if (found == blocks_.end()) {
        return false;
    }
    const int left = blockX * blockSide, top = blockY * blockSide;
    const uint16_t columns =
        bitsBetween(std::max(fromX, left) - left, std::min(toX, left + blockSide - 1) - left);
    const int lastRow = std::min(toY, top + blockSide - 1) - top;
    for (int row = std::max(fromY, top) - top; row <= lastRow; ++row) {
        if (found->second[row] & columns) {
            return true;
        }
    }
    return false;
}

bool WalkableNeighbourhood::hasWalkableTileNear(const Position& position) const
{
    const uint32_t floors = floorRangeOf(position.z);
    const int fromX = std::max(position.x - columnsAround, 0);
    const int toX = std::min(position.x + columnsAround, mapMaxCoordinate);
    const int fromY = std::max(position.y - rowsAround, 0);
    const int toY = std::min(position.y + rowsAround, mapMaxCoordinate);
    for (int blockY = fromY / blockSide; blockY <= toY / blockSide; ++blockY) {
        for (int blockX = fromX / blockSide; blockX <= toX / blockSide; ++blockX) {
            if (blockHasWalkable(floors, blockX, blockY, fromX, toX, fromY, toY)) {
                return true;
            }
        }
    }
    return false;
}
