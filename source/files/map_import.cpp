/*
 * Loads a second map into a temporary one and carries its parts, shifted by the offset, into the
 * open map. Towns go first, then houses, then tiles, because houses look up the new id of their
 * town and tiles that of their house in tables filled by the step before. Spawns are detached
 * before the tiles move and placed after the last one, since an arriving tile replaces what stood
 * at its position. Tiles change owner, while towns, houses and waypoints are copied. The map's
 * size is set last, from the largest coordinates met.
 */
#include "files/map_import.h"

#include "files/map_open_file.h"
#include "model/map.h"
#include "model/teleport.h"
#include "model/tile.h"
#include "model/reporter.h"

#include <vector>

namespace {

// Tiles handled between two updates of the load bar.
constexpr uint64_t progressInterval = 8092;

std::unique_ptr<Town> copyTown(const Town& town, uint32_t id)
{
    auto copy = std::make_unique<Town>(id);
    copy->setName(town.getName());
    copy->temple = town.temple;
    return copy;
}

// The town id must already be translated to the open map's numbering. Exit and tiles are left out:
// importHouses sets the exit and importTile adds the tiles one by one.
std::unique_ptr<House> copyHouse(const House& house, uint32_t id, Map& map)
{
    auto copy = std::make_unique<House>(&map);
    copy->id = id;
    copy->name = house.name;
    copy->rent = house.rent;
    copy->townId = house.townId;
    copy->guildhall = house.guildhall;
    return copy;
}

// Takes a tile that is to be replaced out of the house that lists it, so
// that no house keeps a position whose tile is no longer its own.
void leaveHouse(Map& map, Tile* tile)
{
    if (House* house = map.houses().getHouse(tile->houseId)) {
        house->removeTile(tile);
    }
}

} // namespace

MapImport::MapImport(Map& map, const MapImportOptions& options, const MapFileContext& context)
    : map_(map), options_(options), context_(context), largestX_(map.getWidth()), largestY_(map.getHeight())
{
}

// Defined here because destroying the owned map and spawns needs their complete types, which the
// header only declares.
MapImport::~MapImport() = default;

// The result may lie off the map's coordinates, so callers test it with isValid before they store
// it.
Position MapImport::moved(const Position& position) const
{
    return Position(position.x + options_.offsetX, position.y + options_.offsetY, position.z);
}

bool MapImport::run(const std::string& fileName, const std::function<void()>& onLoaded)
{
    imported_ = std::make_unique<Map>();
    if (!openMapFile(*imported_, fileName, true, context_)) {
        context_.frontEnd.popupDialog("Error", "Error loading map!\n" + imported_->getError(),
                                      DIALOG_STYLE_OK | DIALOG_STYLE_ICON_INFORMATION);
        imported_.reset();
        return false;
    }
    context_.frontEnd.showListDialog("Warning", imported_->getWarnings());
    // Calling an empty std::function would throw, so the callback is optional.
    if (onLoaded) {
        onLoaded();
    }
    context_.frontEnd.createLoadBar("Merging maps...");
    if (options_.houses != HouseImport::DontImport) {
        importTowns();
        importHouses();
    }
    // Must come before importTiles, which takes the tiles out of the imported map and with them
    // the spawns.
    if (options_.spawns == SpawnImport::Merge) {
        recordSpawns();
    }
    importWaypoints();
    importTiles();
    placeSpawns();
    context_.frontEnd.destroyLoadBar();
    // Until here the map keeps its old size, so acceptsPosition measures each tile against the
    // size before the import.
    map_.setWidth(largestX_);
    map_.setHeight(largestY_);
    map_.setChanged();
    std::string message =
        "Map imported successfully, " + std::to_string(discardedTiles_) + " tiles were discarded as invalid.";
    if (discardedMarks_ != 0) {
        message += " " + std::to_string(discardedMarks_) +
                   " teleport destinations, waypoints and house exits outside the map were discarded.";
    }
    context_.frontEnd.popupDialog("Success", message, DIALOG_STYLE_OK);
    imported_.reset();
    return true;
}

void MapImport::importTowns()
{
    TownList& towns = map_.towns();
    for (const auto& [id, town] : imported_->towns()) {
        if (const Position temple = moved(town->temple); temple.isValid()) {
            town->temple = temple;
        }
        const Town* existing = towns.getTown(id);
        // Insert joins on the id alone, SmartMerge needs the same name too, and Merge never joins.
        const bool joinsExisting =
            existing && (options_.houses == HouseImport::Insert ||
                         (options_.houses == HouseImport::SmartMerge && existing->getName() == town->getName()));
        if (joinsExisting) {
            townIds_[id] = id;
            continue;
        }
        // The condition groups as (existing or Merge). With SmartMerge, town 3 meeting a town 3 of
        // another name gets a free id, while an unused 3 is kept.
        const uint32_t newId = existing || options_.houses == HouseImport::Merge ? towns.getFreeId() : id;
        towns.addTown(copyTown(*town, newId));
        townIds_[id] = newId;
    }
}

void MapImport::importHouses()
{
    HouseList& houses = map_.houses();
    for (const auto& [id, house] : imported_->houses()) {
        // Translated before the comparison below, so both town ids are in the open map's
        // numbering: if imported town 2 became 5, its houses are compared as houses of town 5. A
        // town that was not imported gives 0.
        const auto town = townIds_.find(house->townId);
        house->townId = town == townIds_.end() ? 0 : town->second;
        const Position exit = moved(house->getExit());
        const bool hasExit = house->getExit() != Position();
        const bool exitFits = hasExit && exit.isValid();
        discardedMarks_ += hasExit && !exitFits ? 1 : 0;
        House* existing = houses.getHouse(id);
        const bool joinsExisting =
            existing && (options_.houses == HouseImport::Insert ||
                         (options_.houses == HouseImport::SmartMerge && existing->name == house->name &&
                          existing->townId == house->townId));
        // The joined house takes over the imported exit when that fits, and otherwise keeps its
        // own.
        if (joinsExisting) {
            if (exitFits) {
                existing->setExit(exit, map_);
            }
            houseIds_[id] = id;
            continue;
        }
        // With 20 as the highest id, a house whose id is taken becomes 21.
        const uint32_t newId = existing || options_.houses == HouseImport::Merge ? houses.getHighestId() + 1 : id;
        std::unique_ptr<House> copy = copyHouse(*house, newId, map_);
        House* placed = copy.get();
        houses.addHouse(std::move(copy));
        if (exitFits) {
            placed->setExit(exit, map_);
        }
        houseIds_[id] = newId;
    }
}

void MapImport::recordSpawns()
{
    for (const Position& position : imported_->spawnPositions()) {
        Tile* tile = imported_->getTile(position);
        const Position target = moved(position);
        if (!tile || !tile->spawn || !target.isValid()) {
            continue;
        }
        // The spawn leaves its imported tile now: if that tile is discarded
        // later, nothing of the document shares anything with it.
        spawns_[target] = std::move(tile->spawn);
    }
}

void MapImport::importWaypoints()
{
    WaypointList& waypoints = map_.waypoints();
    for (const auto& [key, waypoint] : imported_->waypoints()) {
        // The open map's waypoint wins over an imported one with the same key.
        if (waypoints.getWaypoint(key)) {
            continue;
        }
        auto copy = std::make_unique<Waypoint>();
        copy->name = waypoint->name;
        // An unplaced waypoint stays unplaced.
        copy->position = waypoint->position == Position() ? Position() : moved(waypoint->position);
        if (copy->position != Position() && !copy->position.isValid()) {
            ++discardedMarks_;
            continue;
        }
        waypoints.addWaypoint(std::move(copy));
    }
}

void MapImport::importTiles()
{
    const uint64_t tileCount = imported_->getTileCount();
    // Taken out of the imported map's index first, so the walk never meets
    // a cell it has emptied.
    std::vector<Position> positions;
    positions.reserve(tileCount);
    for (TileIterator it = imported_->begin(), end = imported_->end(); !(it == end); it.advance()) {
        positions.push_back(it->getPosition());
    }
    for (uint64_t counted = 0; counted < positions.size(); ++counted) {
        if (counted % progressInterval == 0) {
            // The division is integral: tile 16184 of 40000 shows 40 percent. The loop body runs
            // only when there are tiles, so the divisor is not zero.
            context_.frontEnd.setLoadDone(int(counted * 100 / tileCount));
        }
        const Position& position = positions[counted];
        const Position target = moved(position);
        if (!acceptsPosition(target)) {
            discardTile(target);
            continue;
        }
        // Both start at the map's own size, so an import can enlarge the map but never shrink it.
        largestX_ = std::max(largestX_, target.x);
        largestY_ = std::max(largestY_, target.y);
        importTile(imported_->swapTile(position, nullptr), target);
    }
}

bool MapImport::acceptsPosition(const Position& target)
{
    if (!target.isValid()) {
        return false;
    }
    // A tile exactly at the width or height still counts as inside. After a yes, any valid
    // position passes.
    if ((target.x <= map_.getWidth() && target.y <= map_.getHeight()) || resizeAccepted_) {
        return true;
    }
    // The question was answered with no, so later tiles beyond the size are refused without asking
    // again.
    if (resizeAsked_) {
        return false;
    }
    resizeAsked_ = true;
    resizeAccepted_ = context_.frontEnd.popupDialog("Collision",
                                                    "The imported tiles are outside the current map scope. Do you "
                                                    "want to resize the map? (Else additional tiles will be removed)",
                                                    DIALOG_STYLE_YES_NO) == DIALOG_YES;
    return resizeAccepted_;
}

// A discarded tile stays in the imported map and goes with it; a spawn taken
// out for it goes too.
void MapImport::discardTile(const Position& target)
{
    ++discardedTiles_;
    // Otherwise placeSpawns would create a tile at this position just to hold the spawn. Erasing a
    // position without a spawn does nothing.
    spawns_.erase(target);
}

// One offset applies to all tiles, so two imported tiles never share a target: a tile replaced
// here was in the open map before.
void MapImport::importTile(std::unique_ptr<Tile> tile, const Position& target)
{
    TileCell* cell = map_.getOrCreateTileCellAt(target);
    House* house = nullptr;
    // If imported house 7 was renumbered to 31, its tiles join house 31.
    if (tile->houseId != 0 && options_.houses != HouseImport::DontImport) {
        const auto translated = houseIds_.find(tile->houseId);
        house = translated == houseIds_.end() ? nullptr : map_.houses().getHouse(translated->second);
    }
    // The old tile's spawn and house entry are removed while the tile still exists, as setTile
    // below puts the new tile in its place.
    if (Tile* replaced = cell->tile.get()) {
        map_.removeSpawn(replaced);
        leaveHouse(map_, replaced);
    }
    tile->cell = cell;
    if (house) {
        house->addTile(tile.get());
    }
    if (!offsetIsZero()) {
        moveTeleports(*tile);
    }
    // With spawn import on, recordSpawns has already taken the spawn; with it off, this drops the
    // one that came with the tile.
    tile->spawn.reset();
    map_.setTile(target, std::move(tile));
}

void MapImport::moveTeleports(Tile& tile)
{
    // Only items lying directly on the tile are looked at, not the contents of containers. With an
    // offset of 50 and -20, destination 100, 200, 7 becomes 150, 180, 7.
    for (Item* item : tile.items) {
        auto* teleport = dynamic_cast<Teleport*>(item);
        if (!teleport) {
            continue;
        }
        const Position destination(teleport->getDestinationX(), teleport->getDestinationY(),
                                   teleport->getDestinationZ());
        // The default position means the teleport has no destination, and adding the offset would
        // invent one.
        if (destination == Position()) {
            continue;
        }
        // A destination moved off the map would wrap when saved: the
        // teleport keeps no destination instead.
        const Position target = moved(destination);
        if (!target.isValid()) {
            ++discardedMarks_;
        }
        const Position kept = target.isValid() ? target : Position();
        teleport->setDestination(kept.x, kept.y, kept.z);
    }
}

// Runs after importTiles, so the tile that receives a spawn is the one that stays in the map.
void MapImport::placeSpawns()
{
    for (auto& [position, spawn] : spawns_) {
        Tile* tile = map_.getOrCreateTile(position);
        if (tile->spawn) {
            map_.removeSpawn(tile);
        }
        tile->spawn = std::move(spawn);
        // A spawn the map refuses is deleted, so no tile carries one that the map has not
        // registered.
        if (!map_.addSpawn(tile)) {
            tile->spawn.reset();
        }
    }
    spawns_.clear();
}
