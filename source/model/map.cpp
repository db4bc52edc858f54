/*
 * Keeps the map's size in bounds, tracks whether it has changed, and counts for each cell the
 * spawns whose squares cover it. Adding a spawn raises the counts and lists its position; removing
 * it works out the square afresh from the tile, so position and radius must still be those it was
 * added with.
 */
#include "model/map.h"

#include "model/settings.h"
#include "model/tile.h"

#include <algorithm>
#include <optional>

// A negative setting becomes 0, which limits a spawn to its centre cell.
Map::Map()
    : houses_(this), waypoints_(this),
      spawnRadiusBound_(std::max(0, settings().getInteger(SettingId::MAX_SPAWN_RADIUS)))
{
}

Map::~Map() = default;

void Map::setWidth(int width)
{
    // Clamped before narrowing: 70000 gives 65000, where a bare cast would wrap to 4464.
    width_ = uint16_t(std::clamp(width, mapMinSize, mapMaxSize));
}

void Map::setHeight(int height)
{
    height_ = uint16_t(std::clamp(height, mapMinSize, mapMaxSize));
}

void Map::setSpawnFilename(const std::string& name)
{
    spawnFilename_ = name;
    sideFilesFollow_ = 0;
}

void Map::setHouseFilename(const std::string& name)
{
    houseFilename_ = name;
    sideFilesFollow_ = 0;
}

bool Map::setChanged()
{
    // What marks the map may have changed tiles in place (a removed house
    // clears its tiles' house ids): views must not keep what they drew.
    noteTilesChanged();
    return setChangedWhereMarked();
}

bool Map::setChangedWhereMarked()
{
    const bool wasClear = changed_ == 0;
    changed_ = 1;
    return wasClear;
}

bool Map::clearChanged()
{
    const bool wasSet = changed_ != 0;
    changed_ = 0;
    return wasSet;
}

namespace {

// The part of a spawn's square that lies on the map, in map coordinates.
struct SpawnArea {
    int32_t fromX, toX, fromY, toY, z;
};

// The counted square of a tile's spawn; none for a tile without a spawn.
std::optional<SpawnArea> spawnAreaOf(const Tile* tile, const Map& map)
{
    if (!tile || !tile->spawn) {
        return std::nullopt;
    }
    // The 64-bit radius keeps the sums below from overflowing before they are clamped. Centre 100
    // with radius 3 spans 97 to 103.
    const int64_t radius = map.countedSpawnRadius(tile->spawn->radius);
    const Position centre = tile->getPosition();
    const auto clampToMap = [](int64_t value) { return int32_t(std::clamp<int64_t>(value, 0, mapMaxCoordinate)); };
    // An inverted square: the loops over it run zero times, yet it is not nullopt, so addSpawn
    // still lists the position and answers true.
    if (radius < 0) {
        return SpawnArea{1, 0, 1, 0, centre.z};
    }
    return SpawnArea{clampToMap(centre.x - radius), clampToMap(centre.x + radius), clampToMap(centre.y - radius),
                     clampToMap(centre.y + radius), centre.z};
}

} // namespace

bool Map::addSpawn(Tile* tile)
{
    const std::optional<SpawnArea> area = spawnAreaOf(tile, *this);
    if (!area) {
        return false;
    }
    for (int32_t y = area->fromY; y <= area->toY; ++y) {
        for (int32_t x = area->fromX; x <= area->toX; ++x) {
            // Cells are created where missing, so that ground without a tile carries the count
            // too.
            TileCell* cell = getOrCreateTileCell(x, y, area->z);
            cell->setSpawnCount(cell->getSpawnCount() + 1);
        }
    }
    insertSpawnPosition(tile);
    return true;
}

void Map::removeSpawn(Tile* tile)
{
    // Call this while the tile still holds its spawn, whose radius gives the square to release.
    if (!tile || !tile->spawn) {
        return;
    }
    releaseSpawnArea(tile);
    eraseSpawnPosition(tile);
}

void Map::releaseSpawnArea(const Tile* tile)
{
    const std::optional<SpawnArea> area = spawnAreaOf(tile, *this);
    if (!area) {
        return;
    }
    for (int32_t y = area->fromY; y <= area->toY; ++y) {
        for (int32_t x = area->fromX; x <= area->toX; ++x) {
            TileCell* cell = getTileCellAt(x, y, area->z);
            if (cell && cell->getSpawnCount() > 0) {
                cell->setSpawnCount(cell->getSpawnCount() - 1);
            }
        }
    }
}

void Map::insertSpawnPosition(const Tile* tile)
{
    spawnPositions_.insert(tile->getPosition());
}

void Map::eraseSpawnPosition(const Tile* tile)
{
    spawnPositions_.erase(tile->getPosition());
}
