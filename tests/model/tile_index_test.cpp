// The tile index: lookups, creation, swapping, clearing, the walk order and
// the per-position bookkeeping of the cells.
#include "model/base_map.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/subtrees_on_cores.h"
#include "model/work_on_cores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

namespace {

// Lists the positions in iterator order. It also checks that the iterator stops only at cells
// holding a tile, so the tests that use it cover the skipping of empty cells too.
std::vector<Position> walk(const BaseMap& map)
{
    std::vector<Position> visited;
    for (TileIterator it = map.begin(); it != map.end(); ++it) {
        visited.push_back(it->getPosition());
        EXPECT_NE(it->tile, nullptr);
    }
    return visited;
}

// ASSERT_NE needs a function returning void and leaves only this helper, so a calling test carries
// on after a failure here.
void place(BaseMap& map, const Position& position)
{
    ASSERT_NE(map.getOrCreateTile(position), nullptr);
}

// The walk order written out independently: the slots of the seven levels
// from the top (y bits before x bits), then the floor, then the cell.
std::vector<int> walkKey(const Position& position)
{
    // For (4, 0, 7) the last level gives 0 * 4 + 1 = 1, and for (0, 4, 0) it gives 1 * 4 + 0 = 4,
    // so the first comes earlier despite its deeper floor number. The cell part puts x above y
    // instead: (0, 1) is cell 1 and (1, 0) is cell 4.
    std::vector<int> key;
    for (int shift = 14; shift >= 2; shift -= 2) {
        key.push_back(((position.y >> shift) & 3) * 4 + ((position.x >> shift) & 3));
    }
    key.push_back(position.z);
    key.push_back(((position.x & 3) << 2) | (position.y & 3));
    return key;
}

} // namespace

// begin() must equal end() both for a map that never had a tile and for one that still has its
// cells after clear(), so the iterator has to look for tiles and not for cells.
TEST(TileIndex, EmptyMapsWalkNothing)
{
    BaseMap map;
    EXPECT_TRUE(map.begin() == map.end());

    place(map, {3, 3, 7});
    place(map, {40000, 2, 0});
    EXPECT_FALSE(map.begin() == map.end());
    map.clear();
    EXPECT_TRUE(map.begin() == map.end());
    EXPECT_EQ(map.getTileCount(), 0u);
    // The cells stay, empty.
    ASSERT_NE(map.getTileCell({3, 3, 7}), nullptr);
    EXPECT_EQ(map.getTileCell({3, 3, 7})->tile, nullptr);
}

TEST(TileIndex, WalkVisitsBlocksThenFloorsThenCells)
{
    BaseMap map;
    for (const Position& position : {Position(0, 4, 0), Position(4, 0, 7), Position(0, 0, 8), Position(1, 0, 7),
                                      Position(0, 1, 7)}) {
        place(map, position);
    }
    // The first three share the block x 0 to 3, y 0 to 3: floor 7 comes before floor 8, and on
    // floor 7 cell 1 comes before cell 4. The block at x 4 is slot 1 and the block at y 4 is slot
    // 4, so (0, 4, 0) is last although its floor is the lowest number.
    const std::vector<Position> expected = {{0, 1, 7}, {1, 0, 7}, {0, 0, 8}, {4, 0, 7}, {0, 4, 0}};
    EXPECT_EQ(walk(map), expected);
}

TEST(TileIndex, WalkOrderOfScatteredTilesMatchesTheTreeOrder)
{
    BaseMap map;
    // The seed is fixed, but the distributions and the order in which constructor arguments are
    // evaluated depend on the library and compiler. The expected result is therefore computed from
    // the positions placed, never written out as numbers.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, mapMaxCoordinate);
    std::uniform_int_distribution<int> nearby(0, 40);
    std::uniform_int_distribution<int> floor(0, mapMaxFloor);
    // The clustered half is drawn from a square of 41 by 41, so positions can repeat. The set
    // keeps one of each, and the tile count must match it: creating a tile where one exists must
    // not count again.
    std::set<Position> placed;
    for (int i = 0; i < 3000; ++i) {
        // Half of them clustered, so blocks hold several tiles and floors.
        const Position position = i % 2 ? Position(coordinate(random), coordinate(random), floor(random))
                                        : Position(1000 + nearby(random), 2000 + nearby(random), floor(random));
        placed.insert(position);
        place(map, position);
    }
    std::vector<Position> expected(placed.begin(), placed.end());
    std::sort(expected.begin(), expected.end(),
              [](const Position& a, const Position& b) { return walkKey(a) < walkKey(b); });
    EXPECT_EQ(map.getTileCount(), placed.size());
    EXPECT_EQ(walk(map), expected);
    // The extreme corners of the index.
    BaseMap corners;
    // The far corner is placed first, so a walk in order of insertion would fail.
    place(corners, {mapMaxCoordinate, mapMaxCoordinate, mapMaxFloor});
    place(corners, {0, 0, 0});
    EXPECT_EQ(walk(corners), (std::vector<Position>{{0, 0, 0}, {mapMaxCoordinate, mapMaxCoordinate, mapMaxFloor}}));
}

TEST(TileIndex, SubtreesWalkedOnTheCoresGiveTheWalkOrder)
{
    EXPECT_TRUE(subtreesInOrder(BaseMap()).empty());
    // The crowded area runs from 1900 to 2200 in x and from 3900 to 4200 in y. It crosses 2048 and
    // 4096, where the upper slots of the index change, so its tiles cannot all fall under one low
    // node.
    BaseMap map;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coordinate(0, mapMaxCoordinate);
    std::uniform_int_distribution<int> nearby(0, 300);
    std::uniform_int_distribution<int> floor(0, mapMaxFloor);
    for (int i = 0; i < 30000; ++i) {
        // Most in one area that spans a few subtrees, the rest anywhere.
        const Position position = i % 4 ? Position(1900 + nearby(random), 3900 + nearby(random), floor(random))
                                        : Position(coordinate(random), coordinate(random), floor(random));
        place(map, position);
    }
    place(map, {mapMaxCoordinate, mapMaxCoordinate, mapMaxFloor});
    std::vector<const TileCell*> walked;
    for (TileIterator it = map.begin(); it != map.end(); ++it) {
        // Addresses are kept instead of positions, so the comparison below asks for the very same
        // cells. They stay comparable because the map is not changed after this loop.
        walked.push_back(&*it);
    }
    for (const size_t workers : {1, 2, 7}) {
        SCOPED_TRACE(workers);
        setCoreWorkers(workers);
        const std::vector<const QTreeNode*> subtrees = subtreesInOrder(map);
        // With a single subtree the joined result would match the walk trivially; more than ten
        // make the order of the parts matter.
        EXPECT_GT(subtrees.size(), size_t(10));
        std::vector<std::vector<const TileCell*>> parts(subtrees.size());
        forEachTaskOnCores(subtrees.size(), map.getTileCount(), [&](size_t task) {
            // A task appends to its own part alone, and the outer vector is sized beforehand, so
            // the tasks need no lock. Joining by task number restores the walk order whichever
            // task ends first.
            const auto collect = [&parts, task](const TileCell& cell) { parts[task].push_back(&cell); };
            forEachCellWithTile(*subtrees[task], collect);
        });
        EXPECT_TRUE(joinedInOrder(std::move(parts)) == walked);
    }
    // The worker count belongs to no map, so without this call the 7 from the last round would
    // stay set for later tests.
    setCoreWorkers(0);
}

TEST(TileIndex, LeavesMadeOnTheCoresHoldTheCellsOfThePositions)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> coordinate(0, mapMaxCoordinate);
    std::uniform_int_distribution<int> nearby(0, 700);
    std::uniform_int_distribution<int> floor(0, mapMaxFloor);
    std::vector<Position> positions;
    for (int i = 0; i < 20000; ++i) {
        positions.push_back(i % 3 ? Position(30000 + nearby(random), 500 + nearby(random), floor(random))
                                  : Position(coordinate(random), coordinate(random), floor(random)));
    }
    // Met again, and at the corners of the index.
    positions.push_back(positions[7]);
    positions.emplace_back(mapMaxCoordinate, mapMaxCoordinate, mapMaxFloor);
    positions.emplace_back(0, 0, 0);
    // The same listed subtree by subtree, as a selection of an area comes.
    std::vector<Position> grouped = positions;
    // The key is the square of 256 by 256 positions: x 30000 gives 117 and y 500 gives 1. The
    // stable sort keeps the drawn order inside a square, so the list is grouped without being
    // fully sorted.
    std::stable_sort(grouped.begin(), grouped.end(), [](const Position& a, const Position& b) {
        return std::make_pair(a.x >> 8, a.y >> 8) < std::make_pair(b.x >> 8, b.y >> 8);
    });
    // The short list holds the last two drawn positions, the repeated one and both corners; the
    // other two lists hold all 20003.
    const std::vector<Position> lists[] = {std::vector<Position>(positions.end() - 5, positions.end()), positions,
                                           grouped};
    for (const size_t workers : {1, 2, 7}) {
        SCOPED_TRACE(workers);
        setCoreWorkers(workers);
        for (const std::vector<Position>& listed : lists) {
            const size_t count = listed.size();
            // This map is the reference, filled one position at a time. Equal block counts at the
            // end show that the leaves made together neither missed a block nor counted one twice.
            BaseMap made;
            for (const Position& position : listed) {
                made.getOrCreateTileCellAt(position);
            }
            BaseMap map;
            const std::vector<QTreeNode*> leaves = leavesMadeFor(map, listed);
            ASSERT_EQ(leaves.size(), count);
            for (size_t index = 0; index < count; ++index) {
                const Position& position = listed[index];
                // Result and request are matched by index, so the leaves must come back in the
                // order of the list, duplicates included. The assertion ends the test before a
                // wrong or null leaf is used on the next line.
                ASSERT_EQ(leaves[index], map.getLeaf(position.x, position.y));
                ASSERT_NE(leaves[index]->findTileCell(position.x, position.y, position.z), nullptr);
            }
            EXPECT_EQ(map.getTileCount(), 0u);
            EXPECT_EQ(map.floorBlocksMade(), made.floorBlocksMade());
        }
    }
    setCoreWorkers(0);
}

TEST(TileIndex, IteratorCopiesResumeIndependently)
{
    BaseMap map;
    place(map, {1, 1, 7});
    place(map, {100, 1, 7});
    TileIterator first = map.begin();
    TileIterator copy = first;
    // The tiles lie in different leaves, 1 / 4 = 0 and 100 / 4 = 25 in x, so this step has to
    // leave the leaf. Any walking state shared between the copies would move the first iterator as
    // well.
    ++copy;
    EXPECT_EQ(first->getPosition(), Position(1, 1, 7));
    EXPECT_EQ(copy->getPosition(), Position(100, 1, 7));
    EXPECT_FALSE(first == copy);
    ++copy;
    EXPECT_TRUE(copy == map.end());
}

TEST(TileIndex, SwappingKeepsTheTileCount)
{
    BaseMap map;
    // None into an empty cell: no count, but the block is there.
    EXPECT_EQ(map.swapTile(10, 10, 7, nullptr), nullptr);
    EXPECT_EQ(map.getTileCount(), 0u);
    TileCell* cell = map.getTileCell({10, 10, 7});
    ASSERT_NE(cell, nullptr);

    // A tile is created for a cell, which is why the empty swap above has to make the block first.
    std::unique_ptr<Tile> first = Tile::create(cell);
    Tile* firstTile = first.get();
    EXPECT_EQ(map.swapTile(10, 10, 7, std::move(first)), nullptr);
    EXPECT_EQ(map.getTileCount(), 1u);
    EXPECT_EQ(map.getTileAt(10, 10, 7), firstTile);

    std::unique_ptr<Tile> out = map.swapTile(10, 10, 7, Tile::create(cell));
    EXPECT_EQ(out.get(), firstTile);
    EXPECT_EQ(map.getTileCount(), 1u);

    // The swapped-out tile keeps its cell and goes back in.
    EXPECT_EQ(out->cell, cell);
    // The position is read in a statement of its own: inside the call below, the argument that
    // moves the tile away could be evaluated first and leave a null pointer to read from.
    const Position position = out->getPosition();
    map.setTile(position, std::move(out));
    EXPECT_EQ(map.getTileAt(10, 10, 7), firstTile);
    EXPECT_EQ(map.getTileCount(), 1u);

    // The tile handed back is destroyed at the end of this statement, so firstTile must not be
    // used after it.
    EXPECT_NE(map.swapTile(10, 10, 7, nullptr), nullptr);
    EXPECT_EQ(map.getTileCount(), 0u);
    EXPECT_EQ(map.getTileAt(10, 10, 7), nullptr);
}

TEST(TileIndex, EveryChangeOfTheTilesGrowsTheChangeCountAndNoTwoMapsShareOne)
{
    BaseMap map;
    const Position at(10, 10, 7);
    uint64_t seen = map.changeCount();
    // Compares with the count of the previous call and then stores the new one, so a call covers
    // just the changes made since the last. An extra or missing call would shift the blame to a
    // neighbouring step.
    auto grew = [&] {
        const bool grown = map.changeCount() > seen;
        seen = map.changeCount();
        return grown;
    };
    place(map, at);
    EXPECT_TRUE(grew()) << "a tile created";
    map.getOrCreateTile(at);
    EXPECT_FALSE(grew()) << "a tile looked up";
    map.setTile(at, map.getTile(at)->deepCopy());
    EXPECT_TRUE(grew()) << "a tile swapped in";
    map.noteTilesChanged();
    EXPECT_TRUE(grew()) << "a change in place";
    map.clear();
    EXPECT_TRUE(grew()) << "the map cleared";

    // This count is asked of the TileCell class and not of a map, and is read before the exit is
    // added so that the growth can be seen.
    const uint64_t bookkeeping = TileCell::bookkeepingChangeCount();
    map.getOrCreateTileCell(1, 1, 7)->addHouseExit(3);
    EXPECT_GT(TileCell::bookkeepingChangeCount(), bookkeeping);

    // Another map counts from elsewhere: equal counts mean the same map.
    BaseMap other;
    EXPECT_NE(other.changeCount(), map.changeCount());
}

TEST(TileIndex, ATilePutIntoACellMarksItsBlockAndAChangeInPlaceMarksNone)
{
    BaseMap map;
    const Position at(10, 10, 7);
    place(map, at);
    place(map, {20, 20, 7});
    // Blocks span four positions a side: (10, 10) lies in 8 to 11 and (20, 20) in 20 to 23, so the
    // two are distinct. Both references are still read after the map is cleared, which works
    // because clearing keeps the cells.
    const FloorBlock& block = FloorBlock::of(*map.getTileCell(at));
    const FloorBlock& other = FloorBlock::of(*map.getTileCellAt(20, 20, 7));
    // The rows run in order on one map and depend on each other. Taking the tile out lets the next
    // row really create one, and the row after that copies it; moved up behind the removal, it
    // would find no tile to copy. Clearing comes last for the same reason.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool marksTheBlock;
        // True where the change raises the map's unplaced count. In this table those are exactly
        // the rows that leave the block unmarked, so block marks alone do not reveal every change.
        bool unplaced;
    } changes[] = {
        {"a tile swapped in", [&] { map.setTile(at, map.getTile(at)->deepCopy()); }, true, false},
        {"the tile taken out", [&] { map.swapTile(at, nullptr); }, true, false},
        {"a tile created", [&] { map.getOrCreateTile(at); }, true, false},
        {"a tile swapped into the cell alone, then counted",
         [&] {
             std::unique_ptr<Tile> tile = map.getTile(at)->deepCopy();
             // The swap and the note belong together: the checks run after both, and want the
             // map's count grown and the block's mark not above it.
             map.swapCellTile(*map.getTileCell(at), tile);
             map.noteTileSwapped();
         },
         true, false},
        {"a change in place", [&] { map.noteTilesChanged(); }, false, true},
        {"the map cleared", [&] { map.clear(); }, false, true},
    };
    for (const auto& [change, apply, marksTheBlock, unplaced] : changes) {
        SCOPED_TRACE(change);
        const uint64_t before = map.changeCount();
        const uint64_t otherMark = other.changeMark();
        const uint64_t unplacedBefore = map.unplacedChangeCount();
        apply();
        // A mark above the count read beforehand means that the block was marked by this very
        // change and not by an earlier row.
        EXPECT_EQ(block.changeMark() > before, marksTheBlock);
        EXPECT_LE(block.changeMark(), map.changeCount()) << "never above the count once done";
        EXPECT_GT(map.changeCount(), before);
        EXPECT_EQ(other.changeMark(), otherMark);
        EXPECT_EQ(map.unplacedChangeCount() != unplacedBefore, unplaced);
    }
    const uint64_t blocks = map.floorBlocksMade();
    // Positions 40 to 43 share a block in both directions, so this call adds one and the call for
    // (41, 41) adds none.
    map.getOrCreateTileCell(40, 40, 7);
    EXPECT_EQ(map.floorBlocksMade(), blocks + 1);
    map.getOrCreateTileCell(41, 41, 7);
    EXPECT_EQ(map.floorBlocksMade(), blocks + 1) << "the same block";
}

TEST(TileIndex, CellsComeSixteenToABlock)
{
    BaseMap map;
    EXPECT_EQ(map.getTileCell({21, 34, 5}), nullptr);
    EXPECT_EQ(map.getLeaf(21, 34), nullptr);
    TileCell* cell = map.getOrCreateTileCell(21, 34, 5);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getPosition(), Position(21, 34, 5));
    EXPECT_EQ(map.getTileCount(), 0u);
    // 21 / 4 = 5 puts x in 20 to 23, and 34 / 4 = 8 puts y in 32 to 35. Asking for one cell makes
    // all sixteen, already knowing their positions and holding no tile.
    for (int x = 20; x < 24; ++x) {
        for (int y = 32; y < 36; ++y) {
            TileCell* neighbour = map.getTileCell({x, y, 5});
            ASSERT_NE(neighbour, nullptr);
            EXPECT_EQ(neighbour->getPosition(), Position(x, y, 5));
            EXPECT_EQ(neighbour->tile, nullptr);
        }
    }
    // Other floors of the leaf, and the next block, have no cells.
    EXPECT_EQ(map.getTileCell({21, 34, 6}), nullptr);
    EXPECT_EQ(map.getTileCell({24, 34, 5}), nullptr);
    EXPECT_EQ(map.getLeaf(21, 34), map.getLeaf(20, 32));
    EXPECT_TRUE(map.getLeaf(21, 34)->isLeaf());
    EXPECT_EQ(map.getOrCreateTileCellAt({22, 33, 5}), map.getTileCell({22, 33, 5}));
}

TEST(TileIndex, PositionsOutsideTheMapNeverReachTheTree)
{
    BaseMap map;
    // Cut to 16 bits, -1 would become 65535, 65536 would become 0 and 70000 would become 4464. A
    // missing range check would thus leave cells at the places looked up at the end.
    const Position outside[] = {{-1, 5, 7}, {5, -1, 7}, {65536, 5, 7}, {5, 65536, 7},
                                {5, 5, 16}, {5, 5, -1}, {70000, 3, 7}};
    for (const Position& position : outside) {
        SCOPED_TRACE(testing::Message() << position);
        EXPECT_EQ(map.getTile(position), nullptr);
        EXPECT_EQ(map.getTileCell(position), nullptr);
        EXPECT_EQ(map.getOrCreateTileCellAt(position), nullptr);
        EXPECT_EQ(map.getOrCreateTile(position), nullptr);
        // The tile comes straight back to its owner.
        std::unique_ptr<Tile> tile = Tile::create(map.getOrCreateTileCell(1, 1, 7));
        Tile* given = tile.get();
        // Outside the map swapTile returns the tile it was given instead of a previous one, so a
        // caller cannot take a non-null result as proof that a tile was replaced. The helper cell
        // at (1, 1, 7) is in the block y 0 to 3 and cannot explain a cell found at y 5.
        EXPECT_EQ(map.swapTile(position, std::move(tile)).get(), given);
    }
    EXPECT_EQ(map.getTileCount(), 0u);
    // Nothing was created at the wrapped-around positions either.
    EXPECT_EQ(map.getTileCell({65535, 5, 7}), nullptr);
    EXPECT_EQ(map.getTileCell({0, 5, 7}), nullptr);
    EXPECT_EQ(map.getTileCell({4464, 3, 7}), nullptr);
}

TEST(TileIndex, CellBookkeepingCountsInTheSize)
{
    Map map;
    TileCell* cell = map.getOrCreateTileCell(8, 8, 7);
    EXPECT_TRUE(cell->isEmpty());
    const Position here(8, 8, 7);
    // Two waypoints on the position, which still has no tile.
    auto placeWaypoints = [&](const Position& position) {
        // Moves waypoints that must already exist, since the lookup is dereferenced at once; they
        // are added before the first call. Passing Position() takes them off the tested cell
        // again.
        for (const char* name : {"north", "south"}) {
            map.waypoints().moveWaypoint(*map.waypoints().getWaypoint(name), position);
        }
    };
    for (const char* name : {"north", "south"}) {
        map.waypoints().addWaypoint(std::make_unique<Waypoint>(Waypoint{name, Position()}));
    }
    placeWaypoints(here);
    EXPECT_EQ(cell->size(), 2);
    placeWaypoints(Position());
    // Three spawns around it cover it.
    std::vector<Tile*> centres;
    // With radius 1 each centre is at most one step from (8, 8) in x and y. None stands on it, so
    // the tested cell gets covered while it still has no tile.
    for (const Position& centre : {Position(9, 8, 7), Position(9, 9, 7), Position(7, 7, 7)}) {
        Tile* spawnTile = map.getOrCreateTile(centre);
        spawnTile->spawn = std::make_unique<Spawn>(1);
        centres.push_back(spawnTile);
    }
    auto registerSpawns = [&](bool add) {
        for (Tile* centre : centres) {
            // The cast makes both arms of the conditional void, which the language requires here
            // because addSpawn returns a value.
            add ? void(map.addSpawn(centre)) : map.removeSpawn(centre);
        }
    };
    registerSpawns(true);
    // Without a tile the spawns count singly, three giving 3, just as the two waypoints gave 2
    // before.
    EXPECT_EQ(cell->size(), 3);
    registerSpawns(false);
    EXPECT_TRUE(cell->isEmpty());

    cell->addHouseExit(12);
    cell->removeHouseExit(12);
    ASSERT_NE(cell->getHouseExits(), nullptr);
    EXPECT_TRUE(cell->getHouseExits()->empty());
    // An exit list, once made, keeps the cell from being empty.
    EXPECT_FALSE(cell->isEmpty());
    EXPECT_EQ(cell->size(), 1);

    // With a tile, each kind of bookkeeping counts once.
    Tile* tile = map.getOrCreateTile(8, 8, 7);
    placeWaypoints(here);
    registerSpawns(true);
    // One for the spawns, one for the waypoints and one for the empty exit list make 3; the three
    // spawns and two waypoints are no longer added up singly.
    EXPECT_EQ(tile->size(), 3);
    EXPECT_EQ(cell->size(), 3);

    // Clearing the index keeps the bookkeeping.
    map.clear();
    EXPECT_EQ(map.getTileCell(here)->getSpawnCount(), 3);
    EXPECT_EQ(map.getTileCell(here)->getWaypointCount(), 2);
}

// The bookkeeping is kept by the FloorBlock for all its cells at once: each
// cell still has its own, and blocks do not share it.
TEST(TileIndex, EveryCellKeepsItsOwnBookkeeping)
{
    Map map;
    // The first three share one block, the fourth is in the next block in x, and the fifth is in
    // the same leaf one floor number lower. Mixing between cells, blocks or floors would show.
    const Position positions[] = {{4, 4, 7}, {5, 6, 7}, {7, 7, 7}, {8, 4, 7}, {4, 4, 6}};
    for (size_t index = 0; index < std::size(positions); ++index) {
        const Position& position = positions[index];
        map.getOrCreateTileCellAt(position)->addHouseExit(uint32_t(100 + index));
        if (index % 2 == 0) {
            map.waypoints().addWaypoint(std::make_unique<Waypoint>(Waypoint{std::to_string(index), position}));
        } else {
            Tile* centre = map.getOrCreateTile(position);
            // Radius 0 covers the centre alone, so this spawn must not raise the count of the
            // neighbours in the block.
            centre->spawn = std::make_unique<Spawn>(0);
            map.addSpawn(centre);
        }
    }
    // Reading starts after all positions are written, so a later write that spilled into an
    // earlier cell is caught.
    for (size_t index = 0; index < std::size(positions); ++index) {
        const TileCell* cell = map.getTileCell(positions[index]);
        EXPECT_EQ(cell->getWaypointCount(), index % 2 == 0 ? 1 : 0) << index;
        EXPECT_EQ(cell->getSpawnCount(), index % 2 == 0 ? 0 : 1) << index;
        EXPECT_EQ(*cell->getHouseExits(), HouseExitList{uint32_t(100 + index)}) << index;
    }
    // This cell shares its block with the first three positions. Null means that no exit list was
    // ever made for it, which differs from a list that has become empty.
    const TileCell* untouched = map.getTileCell({5, 5, 7});
    EXPECT_EQ(untouched->getSpawnCount(), 0);
    EXPECT_EQ(untouched->getWaypointCount(), 0);
    EXPECT_EQ(untouched->getHouseExits(), nullptr);
}

TEST(TileIndex, RemovingAHouseExitTakesTheFirstOccurrenceOnly)
{
    BaseMap map;
    TileCell* cell = map.getOrCreateTileCell(1, 2, 7);
    // Removing from a cell without a list must not create one, because even an empty list would
    // stop the cell from being empty.
    cell->removeHouseExit(4);
    EXPECT_EQ(cell->getHouseExits(), nullptr);
    cell->addHouseExit(4);
    cell->addHouseExit(9);
    cell->addHouseExit(4);
    // The list 4, 9, 4 loses its front entry and keeps its order, leaving 9, 4. Removing 77, which
    // is absent, changes nothing.
    cell->removeHouseExit(4);
    cell->removeHouseExit(77);
    EXPECT_EQ(*cell->getHouseExits(), (HouseExitList{9, 4}));
}

TEST(TileIndex, LiveMappingFlags)
{
    BaseMap map;
    QTreeNode* leaf = map.getOrCreateLeaf(100, 100);
    EXPECT_EQ(leaf->flags, 0u);
    // The argument picks the half of the floors: true stands for the lower ones and false for the
    // upper ones, in isRequested and isVisible alike. The halves have separate bits, so setting
    // one leaves the other unset.
    leaf->setRequested(true);
    EXPECT_TRUE(leaf->isRequested(true));
    EXPECT_FALSE(leaf->isRequested(false));
    EXPECT_EQ(leaf->flags, NodeFlag::lowerFloorsRequested);
    leaf->flags |= NodeFlag::upperFloorsVisible;
    EXPECT_TRUE(leaf->isVisible(false));
    EXPECT_FALSE(leaf->isVisible(true));
}

TEST(Position, ValidityOrderAndText)
{
    EXPECT_TRUE(Position(0, 0, 0).isValid());
    EXPECT_TRUE(Position(65535, 65535, 15).isValid());
    EXPECT_FALSE(Position(65536, 0, 0).isValid());
    EXPECT_FALSE(Position(0, 0, 16).isValid());
    EXPECT_FALSE(Position(0, -1, 7).isValid());

    // The floor is compared first, so (9, 9, 6) precedes (0, 0, 7). This order differs from the
    // walk order of the index, where the block comes before the floor.
    std::set<Position> positions = {{5, 6, 8}, {5, 6, 7}, {0, 0, 7}, {9, 9, 6}};
    EXPECT_EQ(std::vector<Position>(positions.begin(), positions.end()),
              (std::vector<Position>{{9, 9, 6}, {0, 0, 7}, {5, 6, 7}, {5, 6, 8}}));

    std::ostringstream text;
    text << Position(1000, 1000, 7);
    EXPECT_EQ(text.str(), "1000:1000:7");
}

TEST(Position, ReadingChangesTheTargetOnlyOnSuccess)
{
    // Reading checks the form and not the range, so -3 is accepted although it lies outside the
    // map. "10:20;7" fails after two good numbers, so nothing may be stored before the whole text
    // has matched.
    const std::tuple<const char*, bool, Position> cases[] = {
        {"10:20:7", true, {10, 20, 7}},
        {"-3:4:15", true, {-3, 4, 15}},
        {"10:20", false, {1, 2, 3}},
        {"10;20;7", false, {1, 2, 3}},
        {"10:20;7", false, {1, 2, 3}},
        {"a:20:7", false, {1, 2, 3}},
        {"", false, {1, 2, 3}},
    };
    for (const auto& [text, succeeds, expected] : cases) {
        SCOPED_TRACE(text);
        std::istringstream stream(text);
        Position position(1, 2, 3);
        readPosition(stream, position);
        // Reading the last number runs into the end of the text, which sets the end flag but is no
        // failure; fail() ignores that flag, while good() would not.
        EXPECT_EQ(!stream.fail(), succeeds);
        EXPECT_EQ(position, expected);
    }
}
