// The undo history: swapping tiles in and out by pointer, grouping by the
// clock, the count and memory limits, houses, spawns and waypoints.
#include "editing_fixture.h"

#include "model/block_pool.h"
#include "model/item.h"
#include "model/settings.h"
#include "sample/sample_map.h"

#include <gtest/gtest.h>

namespace {

using UndoTest = EditingTest;

TEST_F(UndoTest, UndoPutsBackTheVeryTileAndRedoThePaintedOne)
{
    const Position position(10, 10, 7);
    Tile* original = placeTile(position);
    paint({position});
    Tile* painted = map().getTile(position);
    // Painting swaps in another Tile object. The history keeps the original alive, so its pointer
    // can still be compared and read after the undo.
    ASSERT_NE(painted, original);
    EXPECT_EQ(painted->items.size(), 1u);
    EXPECT_TRUE(map().hasChanged());

    history().undo();
    EXPECT_EQ(map().getTile(position), original);
    // The rock went into a copy; the original never received it.
    EXPECT_TRUE(original->items.empty());
    history().redo();
    EXPECT_EQ(map().getTile(position), painted);
    // Redo at the end and undo at the start do nothing.
    history().redo();
    EXPECT_EQ(map().getTile(position), painted);
    history().undo();
    history().undo();
    EXPECT_EQ(map().getTile(position), original);
}

TEST_F(UndoTest, AnEmptyCellPaintedAndUndoneHoldsNoTileAgain)
{
    const Position position(20, 20, 7);
    const uint64_t tiles = map().getTileCount();
    paint({position});
    const Tile* painted = map().getTile(position);
    ASSERT_NE(painted, nullptr);
    history().undo();
    EXPECT_EQ(map().getTile(position), nullptr) << "an empty tile in a spawn's area would be saved";
    EXPECT_EQ(map().getTileCount(), tiles);
    // Only the tile leaves the map. The cell remains and takes the painted tile back on redo.
    EXPECT_NE(map().getTileCellAt(20, 20, 7), nullptr) << "the cell stays";
    history().redo();
    // The same object returns, because the history owned it while it was undone.
    EXPECT_EQ(map().getTile(position), painted);
    history().undo();
    EXPECT_EQ(map().getTile(position), nullptr);
}

TEST_F(UndoTest, AnEditAfterAnUndoDropsTheRedoTail)
{
    const Position position(10, 10, 7);
    placeTile(position);
    paint({position}, ActionKind::draw, 0);
    history().undo();
    paint({position}, ActionKind::paste, 0);
    // The undone draw was the redo tail. The paste takes its place, so there is one batch and not
    // two.
    EXPECT_EQ(history().size(), 1u);
    EXPECT_FALSE(history().canRedo());
    EXPECT_EQ(history().getBatch(0).getKind(), ActionKind::paste);
}

// One row of the table: two strokes on the same tile with the clock moved between them, and the
// number of batches that must result.
struct GroupingCase {
    const char* name;
    ActionKind first;
    ActionKind second;
    // Grouping delay handed to both strokes, in the seconds of the fixture's clock.
    int delay;
    int64_t secondsApart;
    bool groupActions;
    size_t batches;
};

class UndoGroupingTest : public EditingTest, public testing::WithParamInterface<GroupingCase> {};

TEST_P(UndoGroupingTest, MergesByKindAndClock)
{
    const GroupingCase& test = GetParam();
    settings().setInteger(SettingId::GROUP_ACTIONS, test.groupActions ? 1 : 0);
    const Position position(10, 10, 7);
    Tile* original = placeTile(position);
    paint({position}, test.first, test.delay);
    // Batches are stamped from this clock, so moving it stands in for waiting.
    clock += test.secondsApart;
    paint({position}, test.second, test.delay);
    EXPECT_EQ(history().size(), test.batches);
    // The index is one past the newest batch while nothing is undone.
    EXPECT_EQ(history().getCurrentIndex(), test.batches);
    history().undo();
    // One undo takes back both strokes exactly when they were merged.
    EXPECT_EQ(map().getTile(position) == original, test.batches == 1);
}

// Strokes merge while the gap is strictly below the delay: with a delay of 2, gaps of 0 and 1 give
// one batch, gaps of 2 and 3 give two. At a gap of 1, turning grouping off or changing the kind
// still keeps the strokes apart.
INSTANTIATE_TEST_SUITE_P(
    Table, UndoGroupingTest,
    testing::Values(GroupingCase{"WithinTheDelay", ActionKind::draw, ActionKind::draw, 2, 1, true, 1},
                    GroupingCase{"AtTheSameSecond", ActionKind::select, ActionKind::select, 2, 0, true, 1},
                    GroupingCase{"PastTheDelay", ActionKind::draw, ActionKind::draw, 2, 3, true, 2},
                    GroupingCase{"ExactlyTheDelay", ActionKind::draw, ActionKind::draw, 2, 2, true, 2},
                    GroupingCase{"GroupingOff", ActionKind::draw, ActionKind::draw, 2, 1, false, 2},
                    GroupingCase{"PasteNeverMerges", ActionKind::paste, ActionKind::paste, 0, 0, true, 2},
                    GroupingCase{"OtherKind", ActionKind::select, ActionKind::draw, 2, 1, true, 2}),
    [](const testing::TestParamInfo<GroupingCase>& info) { return info.param.name; });

TEST_F(UndoTest, AnEndedStrokeIsNeverGroupedWithTheNext)
{
    // Here the history is still empty, and the reset must cope with having no batch to stamp.
    history().resetTimer();
    const Position position(10, 10, 7);
    placeTile(position);
    paint({position});
    history().resetTimer();
    // The reset sets the batch's stamp to 0. That alone separates the strokes, since neither the
    // kind nor the clock changes between them.
    EXPECT_EQ(history().getBatch(0).getTimestamp(), 0);
    paint({position});
    EXPECT_EQ(history().size(), 2u);
}

TEST_F(UndoTest, StampsGoOnPast2038)
{
    const Position position(10, 10, 7);
    placeTile(position);
    // The cast comes before the shift because shifting a 32-bit int by 32 is undefined. A stamp
    // cut to 32 bits would read 0 here.
    clock = int64_t(1) << 32; // 2106
    paint({position});
    clock += 1;
    paint({position});
    EXPECT_EQ(history().size(), 1u);
    // A merged batch takes the time of its latest stroke, so the delay is measured from there and
    // a long run of strokes can stay one batch.
    EXPECT_EQ(history().getBatch(0).getTimestamp(), clock);
}

TEST_F(UndoTest, CountLimitDropsOneBatchPerAppend)
{
    settings().setInteger(SettingId::UNDO_SIZE, 3);
    const Position position(10, 10, 7);
    placeTile(position);
    // Pastes with delay 0 do not merge, so every pass appends a batch of its own.
    for (int append = 0; append < 5; ++append) {
        paint({position}, ActionKind::paste, 0);
    }
    // The history may hold one batch more than the limit: five appends under a limit of 3 leave
    // four.
    EXPECT_EQ(history().size(), 4u);
    // The index moves down with the dropped batch; left at 5 it would point past the end.
    EXPECT_EQ(history().getCurrentIndex(), 4u);
}

TEST_F(UndoTest, MemoryLimitTrimsTheOldestAndCountsTheCopiedItems)
{
    const Position position(10, 10, 7);
    // These two items belong to the tile that the paint replaces, so they end up in the history's
    // memory count.
    placeTile(position, {SampleMapItem::coins, SampleMapItem::bottle});
    paint({position}, ActionKind::paste, 0);
    const uint64_t threeItems = history().getMemoryTotal();
    history().clear();
    EXPECT_EQ(history().getMemoryTotal(), 0u);
    // A bare tile painted in the same way, so that the two totals differ only by the items of the
    // kept tile.
    placeTile(Position(11, 10, 7));
    paint({Position(11, 10, 7)}, ActionKind::paste, 0);
    // The kept tile of the first holds two items more.
    EXPECT_EQ(threeItems - history().getMemoryTotal(), 2 * sizeof(Item));

    // A limit of 0 megabytes keeps only the newest batch.
    settings().setInteger(SettingId::UNDO_MEM_SIZE, 0);
    paint({position}, ActionKind::paste, 0);
    paint({position}, ActionKind::paste, 0);
    // The newest batch stays even though it is larger than the limit, so the last edit can still
    // be undone.
    EXPECT_EQ(history().size(), 1u);
    EXPECT_EQ(history().getCurrentIndex(), 1u);
    EXPECT_EQ(history().getMemoryTotal(), history().getBatch(0).getActions().front()->memorySize() + 36);
}

TEST_F(UndoTest, MemoryLimitOfThousandsOfMegabytesDoesNotOverflow)
{
    // 4096 MB is 2 to the 32nd bytes: in 32 bits it would be a limit of 0.
    settings().setInteger(SettingId::UNDO_MEM_SIZE, 4096);
    const Position position(10, 10, 7);
    placeTile(position);
    for (int append = 0; append < 3; ++append) {
        paint({position}, ActionKind::paste, 0);
    }
    // A limit that wrapped to 0 would leave one batch, as in the test above.
    EXPECT_EQ(history().size(), 3u);
}

TEST_F(UndoTest, HouseChangeUndoneGivesBackTheExactTileLists)
{
    for (uint32_t id : {3u, 5u}) {
        auto house = std::make_unique<House>(&map());
        house->id = id;
        map().houses().addHouse(std::move(house));
    }
    House* house3 = map().houses().getHouse(3);
    House* house5 = map().houses().getHouse(5);
    const Position position(10, 10, 7);
    const Position other(11, 10, 7);
    // Joining the house also gives the tile house id 3, which the undo must bring back.
    house3->addTile(placeTile(position));
    house3->addTile(placeTile(other));
    const std::vector<Position> house3Tiles = house3->getTiles();

    std::unique_ptr<Action> action = history().createAction(ActionKind::draw);
    // The change is made on a copy. Writing houseId into the map's own tile would alter the very
    // state that undo has to restore.
    std::unique_ptr<Tile> copy = map().getTile(position)->deepCopy();
    copy->houseId = 5;
    action->addTile(std::move(copy));
    document->addAction(std::move(action), 0);
    // Adding the action to the document applies it at once, and both houses' lists follow the
    // tile's new id.
    EXPECT_EQ(house3->getTiles(), std::vector<Position>{other});
    EXPECT_EQ(house5->getTiles(), std::vector<Position>{position});

    history().undo();
    EXPECT_EQ(map().getTile(position)->houseId, 3u);
    EXPECT_TRUE(house5->getTiles().empty());
    std::vector<Position> restored = house3->getTiles();
    // The undo may put the position back at another place in the list, so only the contents are
    // compared. The saved list was filled in ascending order and needs no sorting.
    std::sort(restored.begin(), restored.end());
    EXPECT_EQ(restored, house3Tiles);
    history().redo();
    EXPECT_EQ(map().getTile(position)->houseId, 5u);
    EXPECT_EQ(house5->getTiles(), std::vector<Position>{position});
}

TEST_F(UndoTest, WaypointMoveUndoneGivesBackThePositionAndCounts)
{
    const Position placedAt(12, 12, 7);
    const Position movedTo(14, 12, 7);
    map().waypoints().addWaypoint(std::make_unique<Waypoint>(Waypoint{"Temple", placedAt}));
    // Depot starts at the default position, so its undo must return it there and not to a real
    // place.
    map().waypoints().addWaypoint(std::make_unique<Waypoint>(Waypoint{"Depot", Position()}));
    std::unique_ptr<Action> action = history().createAction(ActionKind::draw);
    // Waypoint names are matched without regard to case: "temple" finds "Temple".
    action->addWaypoint(WaypointChange{"temple", movedTo});
    action->addWaypoint(WaypointChange{"Depot", movedTo});
    document->addAction(std::move(action), 0);
    EXPECT_EQ(map().waypoints().getWaypoint("temple")->position, movedTo);
    EXPECT_EQ(map().getTileCell(placedAt)->getWaypointCount(), 0);
    // Both waypoints land on this cell, while the one Temple left drops to 0.
    EXPECT_EQ(map().getTileCell(movedTo)->getWaypointCount(), 2);

    history().undo();
    EXPECT_EQ(map().waypoints().getWaypoint("temple")->position, placedAt);
    EXPECT_EQ(map().waypoints().getWaypoint("depot")->position, Position());
    // The counts on the cells are undone together with the positions: 1 here again, and 0 where
    // both had moved.
    EXPECT_EQ(map().getTileCell(placedAt)->getWaypointCount(), 1);
    EXPECT_EQ(map().getTileCell(movedTo)->getWaypointCount(), 0);
    EXPECT_EQ(map().waypoints().size(), 2u);
}

TEST_F(UndoTest, HouseExitMoveIsUndone)
{
    auto house = std::make_unique<House>(&map());
    house->id = 7;
    map().houses().addHouse(std::move(house));
    House* house7 = map().houses().getHouse(7);
    const Position firstExit(30, 30, 7);
    // Setting the exit also enters id 7 in the list of the cell there, so a move has to update two
    // cells.
    house7->setExit(firstExit, map());
    std::unique_ptr<Action> action = history().createAction(ActionKind::draw);
    action->addHouseExit(HouseExitChange{7, Position(31, 30, 7)});
    action->addHouseExit(HouseExitChange{8, Position(32, 30, 7)}); // no such house: skipped
    document->addAction(std::move(action), 0);
    EXPECT_EQ(house7->getExit(), Position(31, 30, 7));
    history().undo();
    EXPECT_EQ(house7->getExit(), firstExit);
    ASSERT_NE(map().getTileCell(firstExit)->getHouseExits(), nullptr);
    EXPECT_EQ(*map().getTileCell(firstExit)->getHouseExits(), HouseExitList{7});
    // The abandoned cell keeps its list, now empty, which is why it can be dereferenced here.
    EXPECT_TRUE(map().getTileCellAt(31, 30, 7)->getHouseExits()->empty());
}

TEST_F(UndoTest, TheFirstExitOfAHouseIsUndoneAndRedone)
{
    auto house = std::make_unique<House>(&map());
    house->id = 7;
    map().houses().addHouse(std::move(house));
    House* house7 = map().houses().getHouse(7);
    const Position exit(100, 100, 7);
    std::unique_ptr<Action> action = history().createAction(ActionKind::draw);
    action->addHouseExit(HouseExitChange{7, exit});
    document->addAction(std::move(action), 0);
    ASSERT_EQ(house7->getExit(), exit);

    history().undo();
    EXPECT_EQ(house7->getExit(), Position()) << "the house had no exit before";
    // If id 7 stayed in this list, the cell would claim an exit that the house no longer has.
    EXPECT_TRUE(map().getTileCell(exit)->getHouseExits()->empty());
    history().redo();
    EXPECT_EQ(house7->getExit(), exit);
    EXPECT_EQ(*map().getTileCell(exit)->getHouseExits(), HouseExitList{7});
}

TEST_F(UndoTest, SpawnSquaresFollowTheRadius)
{
    const Position centre(40, 40, 7);
    Tile* tile = placeTile(centre);
    // Radius 1 around x 40 covers x 39 to 41, so 41 is the outermost square counted.
    tile->spawn = std::make_unique<Spawn>(1);
    map().addSpawn(tile);
    const auto countAt = [this](int x) {
        const TileCell* cell = map().getTileCellAt(x, 40, 7);
        // A square that never got a cell counts as 0.
        return cell ? cell->getSpawnCount() : 0;
    };
    ASSERT_EQ(countAt(41), 1);

    std::unique_ptr<Action> same = history().createAction(ActionKind::draw);
    same->addTile(paintedCopy(centre, SampleMapItem::rock));
    document->addAction(std::move(same), 0);
    // Swapping the centre tile removes the old spawn's square and adds the new one's. Doing only
    // one of these would give 0 or 2.
    EXPECT_EQ(countAt(41), 1);

    std::unique_ptr<Action> wider = history().createAction(ActionKind::draw);
    std::unique_ptr<Tile> copy = map().getTile(centre)->deepCopy();
    // Radius 2 reaches x 42, so that square goes from 0 to 1, while 41 lies in both squares and
    // must stay at 1.
    copy->spawn->radius = 2;
    wider->addTile(std::move(copy));
    document->addAction(std::move(wider), 0);
    EXPECT_EQ(countAt(41), 1);
    EXPECT_EQ(countAt(42), 1);
    history().undo();
    EXPECT_EQ(countAt(41), 1);
    EXPECT_EQ(countAt(42), 0);
    // The centre stays registered, because the tile that undo brings back has a spawn too.
    EXPECT_EQ(map().spawnPositions().count(centre), 1u);
}

} // namespace

// Clearing a large history gives the pages of the blocks it held back to the
// system by the time its deletion has settled: nothing of them is left for a
// later sweep to find.
TEST_F(UndoTest, ClearingALargeHistoryGivesItsBlocksBack)
{
    // The tiles the history will hold fill chunks of their own.
    for (int32_t x = 0; x < 600; ++x) {
        for (int32_t y = 0; y < 500; ++y) {
            placeTile(Position(x, y, 7), {SampleMapItem::coins});
        }
    }
    // A single action takes all 600 by 500 tiles, so one clear drops 300,000 of them.
    std::unique_ptr<Action> action = history().createAction(ActionKind::draw);
    for (int32_t x = 0; x < 600; ++x) {
        for (int32_t y = 0; y < 500; ++y) {
            action->addTile(paintedCopy(Position(x, y, 7), SampleMapItem::rock));
        }
    }
    document->addAction(std::move(action), 0);
    // Makes sure there is enough to give back: 32 << 20 is 33,554,432 bytes, about 112 for each
    // tile.
    ASSERT_GT(history().getMemoryTotal(), uint64_t(32) << 20);
    history().clear();
    // The dropped batches may still be in deletion after clear, so the check has to wait for them.
    history().settleDroppedBatches();
    // The bound of 1 << 20 tolerates small remainders, against more than 32 times as much held
    // before.
    EXPECT_LT(BlockPool::returnFreeChunks(), size_t(1) << 20);
}
