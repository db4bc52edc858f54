// The map record: size and flags, towns, houses with their tiles and exits,
// waypoints and spawn areas with their bookkeeping in the cells.
#include "model/container.h"
#include "model/door.h"
#include "model/map.h"
#include "model/settings.h"
#include "model/tile.h"

#include "support/real_data.h"
#include "support/scoped_item_types.h"
#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// The house is not listed yet; it belongs to the caller until it is moved into addHouse(). It can
// already take tiles and an exit before that, which the test of a taken id relies on.
std::unique_ptr<House> makeHouse(Map& map, uint32_t id)
{
    auto house = std::make_unique<House>(&map);
    house->id = id;
    return house;
}

// Only fills in the record. The cell's waypoint count changes when the waypoint is added to a map.
std::unique_ptr<Waypoint> makeWaypoint(const std::string& name, const Position& position)
{
    auto waypoint = std::make_unique<Waypoint>();
    waypoint->name = name;
    waypoint->position = position;
    return waypoint;
}

// A missing cell reads as 0, so this cannot tell "no cell" from "cell without spawns". Tests that
// need the difference ask getTileCell() for null.
int spawnCountAt(const Map& map, int x, int y, int z)
{
    const TileCell* cell = map.getTileCell({x, y, z});
    return cell ? cell->getSpawnCount() : 0;
}

// Places the spawn on the tile without registering it; the counts of the surrounding cells change
// only with addSpawn(). A spawn already on the tile is replaced.
Tile* spawnTile(Map& map, const Position& position, int radius)
{
    Tile* tile = map.getOrCreateTile(position);
    tile->spawn = std::make_unique<Spawn>(radius);
    return tile;
}

} // namespace

TEST(Map, SizeIsHeldToItsRange)
{
    Map map;
    EXPECT_EQ(map.getWidth(), 512);
    EXPECT_EQ(map.getHeight(), 512);
    // Values outside 64 to 65000 are moved to the nearer end instead of being refused: 10 becomes
    // 64 and 70000 becomes 65000.
    map.setWidth(10);
    EXPECT_EQ(map.getWidth(), 64);
    map.setWidth(70000);
    EXPECT_EQ(map.getWidth(), 65000);
    map.setHeight(1000);
    EXPECT_EQ(map.getHeight(), 1000);
    map.setHeight(-5);
    EXPECT_EQ(map.getHeight(), 64);
}

TEST(Map, ChangedAndSideFileFlags)
{
    Map map;
    // Both setChanged() and clearChanged() answer whether the flag actually flipped, so the second
    // call in a row answers false.
    EXPECT_TRUE(map.setChanged());
    EXPECT_FALSE(map.setChanged());
    EXPECT_TRUE(map.hasChanged());
    EXPECT_TRUE(map.clearChanged());
    EXPECT_FALSE(map.clearChanged());

    map.setSideFilesFollowMapName(true);
    map.setHouseFilename("a-house.xml");
    EXPECT_FALSE(map.sideFilesFollowMapName());
    // Naming either side file by hand ends the following of the map name. The flag is set again
    // here so that the spawn setter is tested on its own.
    map.setSideFilesFollowMapName(true);
    map.setSpawnFilename("a-spawn.xml");
    EXPECT_FALSE(map.sideFilesFollowMapName());
    EXPECT_EQ(map.getSpawnFilename(), "a-spawn.xml");
    EXPECT_FALSE(map.hasFile());
    map.setPath("/tmp/a.otbm");
    EXPECT_TRUE(map.hasFile());
}

TEST(Map, MarkingTheMapChangedGrowsItsChangeCount)
{
    // A change made in place (a removed house clears its tiles' ids) marks
    // the map; the views must draw it again.
    Map map;
    const uint64_t before = map.changeCount();
    map.setChanged();
    EXPECT_GT(map.changeCount(), before);
}

TEST(Towns, IdsAreUniqueAndTheFreeIdFollowsTheLargest)
{
    TownList towns;
    EXPECT_EQ(towns.getFreeId(), 1u);
    auto first = std::make_unique<Town>(3);
    first->setName("Thais");
    EXPECT_TRUE(towns.addTown(std::move(first)));
    EXPECT_TRUE(towns.addTown(std::make_unique<Town>(7)));
    auto again = std::make_unique<Town>(3);
    again->setName("Carlin");
    EXPECT_FALSE(towns.addTown(std::move(again)));
    EXPECT_EQ(towns.getTown(3)->getName(), "Thais");
    // The free id is the largest id plus one, 7 + 1 = 8; the gaps at 1, 2 and 4 are not filled.
    // The refused second town 3 changed neither the name nor this number.
    EXPECT_EQ(towns.getFreeId(), 8u);
    EXPECT_EQ(towns.getTown(4), nullptr);
    towns.clear();
    EXPECT_TRUE(towns.empty());
}

TEST(Houses, TilesCarryTheHouseId)
{
    Map map;
    ASSERT_TRUE(map.houses().addHouse(makeHouse(map, 12)));
    House* house = map.houses().getHouse(12);
    Tile* inside = map.getOrCreateTile(10, 10, 7);
    Tile* other = map.getOrCreateTile(11, 10, 7);
    // Adding a tile to the house also writes the house's id into the tile, and removing a listed
    // tile sets it back to 0.
    house->addTile(inside);
    EXPECT_EQ(inside->houseId, 12u);

    // A tile that is not listed keeps whatever house id it has.
    other->houseId = 5;
    house->removeTile(other);
    EXPECT_EQ(other->houseId, 5u);

    house->removeTile(inside);
    EXPECT_EQ(inside->houseId, 0u);
    EXPECT_TRUE(house->getTiles().empty());

    house->name = "Harbour Flat";
    house->rent = 500;
    EXPECT_EQ(house->getDescription(), "Harbour Flat (ID:12; Rent: 500)");
}

// Five tiles are laid out along x = 1 to 5: bare floor, door 1, door 3, a pillar with door 2, and
// a pillar alone. Size and door ids are then worked out from the tiles the house lists.
TEST(Houses, DoorsAndSizeComeFromTheListedTiles)
{
    constexpr uint16_t floorId = 100, doorId = 200, pillarId = 300;
    ScopedItemTypes types;
    types.add(floorId).group = ItemGroup::Ground;
    types.add(doorId, ItemKind::Door);
    types.add(pillarId).unpassable = true;

    Map map;
    map.houses().addHouse(makeHouse(map, 2));
    House* house = map.houses().getHouse(2);
    // With no doors at all, the first free door id is 1, not 0.
    EXPECT_EQ(house->getEmptyDoorId(), 1);
    const auto addTile = [&](int x, std::initializer_list<uint16_t> itemIds) {
        Tile* tile = map.getOrCreateTile(x, 0, 7);
        tile->addItem(Item::create(floorId));
        for (uint16_t id : itemIds) {
            tile->addItem(Item::create(id));
        }
        tile->update();
        house->addTile(tile);
        return tile;
    };
    // The cast is unchecked and takes the last item of the tile, so the door must be the last id
    // given to addTile(). Item::create() builds a Door here because the type was registered with
    // that kind.
    const auto setDoorId = [](Tile* tile, uint8_t id) { static_cast<Door&>(*tile->items.back()).setDoorId(id); };
    addTile(1, {});
    setDoorId(addTile(2, {doorId}), 1);
    setDoorId(addTile(3, {doorId}), 3);
    setDoorId(addTile(4, {pillarId, doorId}), 2);
    addTile(5, {pillarId});

    // The pillars make tiles 4 and 5 impassable, which leaves 1, 2 and 3. A door does not take its
    // tile out of the size.
    EXPECT_EQ(house->getSize(), 3);
    EXPECT_EQ(house->getDoorPosition(3), Position(3, 0, 7));
    EXPECT_EQ(house->getDoorPosition(2), Position(4, 0, 7));
    // A door id that is not found gives a default position rather than an error.
    EXPECT_EQ(house->getDoorPosition(9), Position());
    // Doors 1, 3 and 2 are in use, so 4 is the lowest free id whatever order the tiles were listed
    // in.
    EXPECT_EQ(house->getEmptyDoorId(), 4);

    // A door on a tile the house does not list does not count.
    Tile* outside = map.getOrCreateTile(9, 9, 7);
    outside->addItem(Item::create(doorId));
    static_cast<Door&>(*outside->items.back()).setDoorId(4);
    EXPECT_EQ(house->getEmptyDoorId(), 4);

    // Fills ids 4 to 254 on tiles x = 14 to 264, clear of the tiles used above. With 1 to 3
    // already taken, 255 is the only id left, the largest a uint8_t can hold.
    for (int id = 4; id <= 254; ++id) {
        setDoorId(addTile(10 + id, {doorId}), uint8_t(id));
    }
    EXPECT_EQ(house->getEmptyDoorId(), 255);
}

TEST(Houses, MovingTheExitKeepsTheCellListsInStep)
{
    Map map;
    map.houses().addHouse(makeHouse(map, 4));
    House* house = map.houses().getHouse(4);

    // Position (0, 0, 0) stands for "no exit": the call succeeds, but no tile is made for it.
    EXPECT_TRUE(house->setExit({0, 0, 0}, map));
    EXPECT_EQ(map.getTileCount(), 0u);
    // Takes no map argument, because the house works on the map it was constructed with. The
    // exit's tile did not exist, so it is created, which the tile count shows.
    EXPECT_TRUE(house->setExitForMap({50, 60, 7}));
    EXPECT_EQ(map.getTileCount(), 1u);
    ASSERT_NE(map.getTile({50, 60, 7}), nullptr);
    EXPECT_EQ(*map.getTileCell({50, 60, 7})->getHouseExits(), HouseExitList{4});

    // (0, 0, 0) never clears an exit.
    house->setExit({0, 0, 0}, map);
    EXPECT_EQ(house->getExit(), Position(50, 60, 7));

    house->setExit({51, 60, 7}, map);
    // The old cell keeps its exit list, now empty, so the pointer is still valid to follow here.
    EXPECT_TRUE(map.getTileCell({50, 60, 7})->getHouseExits()->empty());
    EXPECT_EQ(*map.getTileCell({51, 60, 7})->getHouseExits(), HouseExitList{4});

    // An exit outside the map is refused and the old exit stays.
    EXPECT_FALSE(house->setExit({51, 70000, 7}, map));
    EXPECT_FALSE(house->setExit({51, 60, 16}, map));
    EXPECT_EQ(house->getExit(), Position(51, 60, 7));
    // The two tiles are the exits at x = 50 and x = 51; the refused positions left no tile behind.
    EXPECT_EQ(map.getTileCount(), 2u);
}

TEST(Houses, RemovingAHouseCleansItsTilesAndExit)
{
    Map map;
    map.houses().addHouse(makeHouse(map, 30));
    map.houses().addHouse(makeHouse(map, 9));
    House* house = map.houses().getHouse(30);
    house->addTile(map.getOrCreateTile(1, 1, 7));
    house->addTile(map.getOrCreateTile(2, 1, 7));
    house->setExit({3, 1, 7}, map);

    map.houses().removeHouse(house);
    EXPECT_EQ(map.houses().getHouse(30), nullptr);
    // Removal works from the house's own list of tiles and its exit, so the records in the map go
    // with it.
    EXPECT_EQ(map.getTile({1, 1, 7})->houseId, 0u);
    EXPECT_EQ(map.getTile({2, 1, 7})->houseId, 0u);
    EXPECT_TRUE(map.getTileCell({3, 1, 7})->getHouseExits()->empty());
    // The highest id stays 30 although the only house left is 9: removing a house does not lower
    // it.
    EXPECT_EQ(map.houses().getHighestId(), 30u);
    EXPECT_EQ(map.houses().size(), 1u);
}

TEST(Houses, AHouseWhoseIdIsTakenIsRefusedWithoutOrphaningTiles)
{
    Map map;
    ASSERT_TRUE(map.houses().addHouse(makeHouse(map, 7)));
    House* listed = map.houses().getHouse(7);
    listed->addTile(map.getOrCreateTile(5, 5, 7));

    auto intruder = makeHouse(map, 7);
    intruder->name = "Second";
    // Before it is offered to the list, the second house has already written 7 into its tile and
    // its exit cell. Refusing it must undo just those marks, going by the tiles it lists; clearing
    // by id alone would also wipe the tile of the listed house 7.
    intruder->addTile(map.getOrCreateTile(6, 5, 7));
    intruder->setExit({8, 5, 7}, map);
    EXPECT_FALSE(map.houses().addHouse(std::move(intruder)));

    // The listed house and its tiles are untouched; the refused house's tile
    // no longer claims a house that does not list it.
    EXPECT_EQ(map.houses().getHouse(7), listed);
    EXPECT_EQ(listed->getTiles(), std::vector<Position>{Position(5, 5, 7)});
    EXPECT_EQ(map.getTile({5, 5, 7})->houseId, 7u);
    EXPECT_EQ(map.getTile({6, 5, 7})->houseId, 0u);
    EXPECT_TRUE(map.getTileCell({8, 5, 7})->getHouseExits()->empty());
    EXPECT_EQ(map.houses().size(), 1u);
}

TEST(Waypoints, NamesAreCaseInsensitive)
{
    Map map;
    map.waypoints().addWaypoint(makeWaypoint("Temple", {100, 100, 7}));
    ASSERT_NE(map.waypoints().getWaypoint("TEMPLE"), nullptr);
    // Lookup ignores case, but the stored name keeps the spelling it was given.
    EXPECT_EQ(map.waypoints().getWaypoint("temple")->name, "Temple");
    map.waypoints().removeWaypoint("tEmPlE");
    EXPECT_EQ(map.waypoints().getWaypoint("Temple"), nullptr);
}

TEST(Waypoints, PlacedWaypointsRaiseTheirCellsCount)
{
    Map map;
    map.waypoints().addWaypoint(makeWaypoint("a", {100, 100, 7}));
    map.waypoints().addWaypoint(makeWaypoint("b", {100, 100, 7}));
    // A waypoint at (0, 0, 0) is listed but not placed, so the list holds three entries while only
    // one tile is made.
    map.waypoints().addWaypoint(makeWaypoint("unplaced", {0, 0, 0}));
    EXPECT_EQ(map.getTileCount(), 1u);
    const Tile* tile = map.getTile({100, 100, 7});
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->cell->getWaypointCount(), 2);
    // The tile holds nothing but waypoints, and the two of them together add one to its size.
    EXPECT_EQ(tile->size(), 1);
    EXPECT_EQ(map.waypoints().size(), 3u);
}

TEST(Waypoints, ReplacingAWaypointLowersTheOldCellsCount)
{
    Map map;
    map.waypoints().addWaypoint(makeWaypoint("Depot", {10, 10, 7}));
    // The names differ only in case, so this replaces the first waypoint. The count must leave the
    // old cell as it rises in the new one, or a cell would go on claiming a waypoint that is no
    // longer there.
    map.waypoints().addWaypoint(makeWaypoint("DEPOT", {20, 10, 7}));
    EXPECT_EQ(map.getTileCell({10, 10, 7})->getWaypointCount(), 0);
    EXPECT_EQ(map.getTileCell({20, 10, 7})->getWaypointCount(), 1);
    EXPECT_EQ(map.waypoints().size(), 1u);
    EXPECT_EQ(map.waypoints().getWaypoint("depot")->position, Position(20, 10, 7));

    // Replacing it in place keeps one count there.
    map.waypoints().addWaypoint(makeWaypoint("depot", {20, 10, 7}));
    EXPECT_EQ(map.getTileCell({20, 10, 7})->getWaypointCount(), 1);
}

TEST(Waypoints, APositionOutsideTheMapIsRefused)
{
    Map map;
    map.waypoints().addWaypoint(makeWaypoint("edge", {5, 5, 7}));
    // The position has to be checked before the old "edge" is dropped, or a refused replacement
    // would lose the listed waypoint.
    EXPECT_FALSE(map.waypoints().addWaypoint(makeWaypoint("edge", {-5, 5, 7})));
    EXPECT_FALSE(map.waypoints().addWaypoint(makeWaypoint("deep", {5, 5, 99})));
    EXPECT_EQ(map.waypoints().getWaypoint("deep"), nullptr);
    // The refused replacement leaves the listed waypoint and its count alone.
    EXPECT_EQ(map.waypoints().getWaypoint("edge")->position, Position(5, 5, 7));
    EXPECT_EQ(map.getTileCell({5, 5, 7})->getWaypointCount(), 1);
    EXPECT_EQ(map.getTileCount(), 1u);
}

TEST(Spawns, AreasRaiseAndLowerTheCountsOfTheirSquare)
{
    Map map;
    Tile* tile = spawnTile(map, {10, 10, 7}, 1);
    ASSERT_TRUE(map.addSpawn(tile));
    // Radius 1 around (10, 10) covers 9 to 11 on both axes. The loop runs one cell further on each
    // side to catch an area that is too wide.
    for (int x = 8; x <= 12; ++x) {
        for (int y = 8; y <= 12; ++y) {
            const bool inside = x >= 9 && x <= 11 && y >= 9 && y <= 11;
            EXPECT_EQ(spawnCountAt(map, x, y, 7), inside ? 1 : 0) << x << "," << y;
        }
    }
    // The area lies on the spawn's own floor; no cell is made on the floor above.
    EXPECT_EQ(map.getTileCell({10, 10, 6}), nullptr);
    EXPECT_EQ(map.spawnPositions(), std::set<Position>{Position(10, 10, 7)});

    // Twice: counted twice, listed once.
    map.addSpawn(tile);
    EXPECT_EQ(spawnCountAt(map, 9, 9, 7), 2);
    EXPECT_EQ(map.spawnPositions().size(), 1u);

    // One removal takes the position off the list but lowers the counts by one only, so the second
    // registration's count remains.
    map.removeSpawn(tile);
    EXPECT_EQ(spawnCountAt(map, 9, 9, 7), 1);
    EXPECT_TRUE(map.spawnPositions().empty());
    map.releaseSpawnArea(tile);
    // The first release brings the count from 1 to 0, and the second must leave it at 0 instead of
    // going below.
    map.releaseSpawnArea(tile);
    EXPECT_EQ(spawnCountAt(map, 9, 9, 7), 0);
    EXPECT_EQ(spawnCountAt(map, 11, 11, 7), 0);

    Tile* plain = map.getOrCreateTile(30, 30, 7);
    // A tile without a spawn is refused.
    EXPECT_FALSE(map.addSpawn(plain));

    // Radius 0 still covers the spawn's own cell.
    Tile* single = spawnTile(map, {40, 40, 7}, 0);
    map.addSpawn(single);
    EXPECT_EQ(spawnCountAt(map, 40, 40, 7), 1);
    EXPECT_EQ(spawnCountAt(map, 41, 40, 7), 0);
}

TEST(Spawns, AreasAtTheEdgeCountOnlyTheMapsPart)
{
    Map map;
    // Around (0, 1) with radius 2 the square would span x -2 to 2 and y -1 to 3; the part on the
    // map is 0 to 2 and 0 to 3. An x of -1 cut to 16 bits would land at 65535.
    Tile* corner = spawnTile(map, {0, 1, 7}, 2);
    ASSERT_TRUE(map.addSpawn(corner));
    EXPECT_EQ(spawnCountAt(map, 0, 0, 7), 1);
    EXPECT_EQ(spawnCountAt(map, 2, 3, 7), 1);
    // Nothing wrapped round to the far edge.
    EXPECT_EQ(map.getTileCell({65535, 0, 7}), nullptr);
    EXPECT_EQ(map.getTileCell({0, 65535, 7}), nullptr);

    // The same at the other end: x would reach 65538 and y 65537, and a wrapped 65536 would show
    // up as a cell at 0.
    Tile* far = spawnTile(map, {65535, 65534, 3}, 3);
    ASSERT_TRUE(map.addSpawn(far));
    EXPECT_EQ(spawnCountAt(map, 65532, 65531, 3), 1);
    EXPECT_EQ(map.getTileCell({0, 0, 3}), nullptr);
    map.removeSpawn(far);
    EXPECT_EQ(spawnCountAt(map, 65535, 65535, 3), 0);
}

TEST(Spawns, EveryRadiusRegistersWhileTheCountedSquareIsBounded)
{
    // Every radius that the real spawn files use, found through each map's
    // own header; a file without spawns, or a folder without spawn files,
    // adds none.
    std::set<int> radii{1, 5};
    for (const std::filesystem::path& map : realDataMaps()) {
        const std::string spawnName = spawnFileNameOf(map);
        std::ifstream file(map.parent_path() / spawnName);
        if (spawnName.empty() || !file) {
            continue;
        }
        std::stringstream text;
        text << file.rdbuf();
        const std::string contents = text.str();
        const std::string attribute = "radius=\"";
        // A plain text search is enough here: atoi() starts right after the opening quote and
        // stops at the closing one. The set drops repeated radii.
        for (size_t at = contents.find(attribute); at != std::string::npos; at = contents.find(attribute, at + 1)) {
            radii.insert(std::atoi(contents.c_str() + at + attribute.size()));
        }
    }
    const int bound = settings().getInteger(SettingId::MAX_SPAWN_RADIUS);
    for (int radius : radii) {
        // A new map for each radius, so that the corner's count is exactly 1 and not a sum over
        // earlier radii.
        Map map;
        Tile* tile = spawnTile(map, {1000, 1000, 7}, radius);
        ASSERT_TRUE(map.addSpawn(tile)) << radius;
        // Only the counted square is held to the setting; the spawn itself keeps its radius, as
        // the last check in the loop shows.
        const int counted = std::clamp(radius, 0, bound);
        EXPECT_EQ(spawnCountAt(map, 1000 + counted, 1000 - counted, 7), 1) << radius;
        EXPECT_EQ(tile->spawn->radius, radius);
    }

    // A radius far beyond the bound registers too; only its square is cut.
    Map map;
    // The last value is the largest 32-bit int. Adding it to a coordinate would overflow, so the
    // radius has to be cut before the square is worked out.
    for (int radius : {bound + 1, 100000, 2147483647}) {
        Tile* tile = spawnTile(map, {1000, 1000, 7}, radius);
        EXPECT_TRUE(map.addSpawn(tile)) << radius;
        EXPECT_EQ(map.spawnPositions().size(), 1u);
        EXPECT_EQ(spawnCountAt(map, 1000 - bound, 1000 + bound, 7), 1) << radius;
        EXPECT_EQ(spawnCountAt(map, 1000 - bound - 1, 1000, 7), 0) << radius;
        // Cells are made in 4 x 4 blocks, so the cell one step outside may exist with count 0.
        // Eight steps outside lies in a block that the area does not touch, so there must be no
        // cell.
        EXPECT_EQ(map.getTileCell({1000 - bound - 8, 1000, 7}), nullptr);
        EXPECT_EQ(tile->spawn->radius, radius);
        // The next round puts a new spawn on this same tile. Without this removal its counts would
        // add to the old ones and reach 2.
        map.removeSpawn(tile);
        EXPECT_EQ(spawnCountAt(map, 1000 - bound, 1000 + bound, 7), 0) << radius;
    }
    EXPECT_TRUE(map.spawnPositions().empty());
}

TEST(Map, RemovingInvalidItemsKeepsGroundsAndKnownItems)
{
    constexpr uint16_t known = 200, unknown = 555, beyondTheTable = 40000, unknownGround = 999;
    ScopedItemTypes types;
    types.add(known);
    // Stands in for the user interface during the test and records the load bars that
    // removeInvalidItems() opens, so it has to be in place before that call.
    ScopedScriptedFrontEnd frontEnd;
    Map map;
    Tile* mixed = map.getOrCreateTile(10, 10, 7);
    mixed->ground = std::make_unique<Item>(unknownGround, 1);
    // Unknown ids stand first, last and next to the known one, so a removal that skips an item
    // after erasing its neighbour, or misses the end, would show.
    for (uint16_t id : {unknown, known, beyondTheTable, unknown}) {
        mixed->items.push_back(std::make_unique<Item>(id, 1));
    }
    Tile* invalidOnly = map.getOrCreateTile(11, 10, 7);
    invalidOnly->items.push_back(std::make_unique<Item>(unknown, 1));
    // Enough tiles with contents for one step of the load bar.
    constexpr int filler = 70000;
    // One known item on each of 1000 x 70 tiles, rows y = 100 to 169 on floor 6. The last of them,
    // (999, 169), is checked below.
    for (int index = 0; index < filler; ++index) {
        map.getOrCreateTile(index % 1000, 100 + index / 1000, 6)->items.push_back(Item::create(known));
    }

    map.removeInvalidItems();
    ASSERT_NE(mixed->ground, nullptr);
    EXPECT_EQ(mixed->ground->getId(), unknownGround);
    ASSERT_EQ(mixed->items.size(), 1u);
    EXPECT_EQ(mixed->items[0]->getId(), known);
    EXPECT_TRUE(invalidOnly->items.empty());
    EXPECT_EQ(map.getTile({999, 169, 6})->items.size(), 1u);
    EXPECT_EQ(frontEnd->loadBarsOpened, 1);
    EXPECT_EQ(frontEnd->loadBarsClosed, 1);
    // rfind() with start 0 can match only at the beginning, so this asks whether the text starts
    // with the phrase.
    EXPECT_EQ(frontEnd->loadBarTexts.front().rfind("Removing invalid tiles...", 0), 0u);
    // Progress is reported once per 65536 tiles. With the two tiles above there are 70002, so
    // there is a single report: 6553600 / 70002 = 93 after rounding down.
    EXPECT_EQ(frontEnd->loadBarValues, std::vector<int>{int(65536 * 100 / (filler + 2))});
    EXPECT_TRUE(map.hasChanged());
}

TEST(Map, RemovingInvalidItemsCleansContainersAndUpdatesTheTile)
{
    constexpr uint16_t bag = 300, known = 200, unknown = 555;
    ScopedItemTypes types;
    types.add(bag, ItemKind::Container);
    types.add(known);
    ScopedScriptedFrontEnd frontEnd;
    Map map;
    Tile* tile = map.getOrCreateTile(10, 10, 7);
    // An unknown item sits in the outer bag and another in the bag inside it, so the cleaning has
    // to go down through nested containers.
    auto outer = std::make_unique<Container>(bag);
    auto inner = std::make_unique<Container>(bag);
    inner->addItem(std::make_unique<Item>(unknown, 1));
    inner->addItem(std::make_unique<Item>(known, 1));
    outer->addItem(std::make_unique<Item>(unknown, 1));
    outer->addItem(std::move(inner));
    tile->items.push_back(std::move(outer));
    auto selectedUnknown = std::make_unique<Item>(unknown, 1);
    selectedUnknown->select();
    tile->items.push_back(std::move(selectedUnknown));
    // The items were pushed straight into the list, so the tile's flags know of the selection only
    // after update(). The assertion that follows makes sure the final check starts from a selected
    // tile.
    tile->update();
    ASSERT_TRUE(tile->isSelected());

    map.removeInvalidItems();
    ASSERT_EQ(tile->items.size(), 1u);
    const auto* cleaned = dynamic_cast<const Container*>(tile->items[0]);
    ASSERT_NE(cleaned, nullptr);
    // The outer bag lost its unknown item and keeps the inner bag, which is itself of a known
    // type.
    ASSERT_EQ(cleaned->getItemCount(), 1u);
    const auto* cleanedInner = dynamic_cast<const Container*>(cleaned->getContents()[0].get());
    ASSERT_NE(cleanedInner, nullptr);
    ASSERT_EQ(cleanedInner->getItemCount(), 1u);
    EXPECT_EQ(cleanedInner->getContents()[0]->getId(), known);
    // The selected item went, and the tile's flags say so.
    EXPECT_FALSE(tile->isSelected());
}
