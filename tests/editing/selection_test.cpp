// Selection steps, their undo and grouping, item selection with borders, and
// box selection with its floors, compensation and workers.
#include "editing_fixture.h"

#include "editing/box_selection.h"
#include "model/item.h"
#include "model/settings.h"
#include "model/work_on_cores.h"
#include "sample/sample_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Selecting swaps a marked copy in for the placed tile, so a Tile pointer taken before a step no
// longer names the tile on the map after it. The helpers and tests therefore look tiles up by
// position.
class SelectionTest : public EditingTest {
protected:
    // Makes one whole step. Two calls share an undo entry when the clock has barely moved between
    // them, so tests that count entries advance it first.
    void selectTiles(std::initializer_list<Position> positions)
    {
        selection().start();
        for (const Position& position : positions) {
            selection().addTile(map().getTile(position));
        }
        selection().finish();
    }

    // Checks the list while reading it: a listed pointer must be the very tile on the map and be
    // marked. Since a set drops duplicates, its size differs from the selection's as soon as a
    // tile is listed twice.
    std::set<Position> selectedPositions()
    {
        std::set<Position> positions;
        for (const Tile* tile : selection().getTiles()) {
            EXPECT_EQ(map().getTile(tile->getPosition()), tile) << "a listed tile is not placed";
            EXPECT_TRUE(tile->isSelected());
            positions.insert(tile->getPosition());
        }
        EXPECT_EQ(positions.size(), selection().size()) << "a tile is listed twice";
        return positions;
    }

    // Ground tiles on a field of the floors.
    void placeField(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, std::initializer_list<int32_t> floors)
    {
        for (int32_t z : floors) {
            for (int32_t x = fromX; x <= toX; ++x) {
                for (int32_t y = fromY; y <= toY; ++y) {
                    placeTile(Position(x, y, z));
                }
            }
        }
    }
};

TEST_F(SelectionTest, StatusTexts)
{
    EXPECT_EQ(selectionStatusText(0), "");
    EXPECT_EQ(selectionStatusText(1), "One tile selected.");
    EXPECT_EQ(selectionStatusText(3), "3 tiles selected.");
    selection().updateStatusText();
    EXPECT_TRUE(frontEnd->statusTexts.empty());
    placeTile(Position(5, 5, 7));
    selectTiles({Position(5, 5, 7)});
    selection().updateStatusText();
    EXPECT_EQ(frontEnd->statusTexts, std::vector<std::string>{"One tile selected."});
}

TEST_F(SelectionTest, AStepSelectsCopiesAndUndoGivesBackTheExactList)
{
    const Position a(1, 1, 7), b(2, 1, 7), c(3, 1, 7), d(4, 1, 7);
    for (const Position& position : {a, b, c, d}) {
        placeTile(position);
    }
    // Kept to tell the original object from the copy that selecting puts in its place; after both
    // undos this very pointer is expected back.
    Tile* placedA = map().getTile(a);
    selectTiles({a, b, c});
    EXPECT_FALSE(placedA->isSelected()) << "the placed tile itself is never marked";
    EXPECT_EQ(selectedPositions(), (std::set<Position>{a, b, c}));
    const LargeList<Tile*> firstList = selection().getTiles();
    EXPECT_EQ(frontEnd->updateMenusPosted, 1);

    // A gap of 10 is beyond the grouping delay, so this change becomes a second history entry
    // instead of joining the first.
    clock += 10;
    selection().start();
    selection().removeTile(map().getTile(b));
    selection().addTile(map().getTile(d));
    selection().finish();
    EXPECT_EQ(selectedPositions(), (std::set<Position>{a, c, d}));
    EXPECT_EQ(history().size(), 2u);

    history().undo();
    LargeList<Tile*> restored = selection().getTiles();
    LargeList<Tile*> expected = firstList;
    // The order after an undo is not part of the check, so both lists are sorted; comparing
    // pointers still demands the same tile objects, not equal copies.
    std::sort(restored.begin(), restored.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(restored, expected);
    history().undo();
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(map().getTile(a), placedA);
}

// Tiles leave the list in an order unlike the one they came in: every step
// and its undo and redo keep it exactly the placed selected tiles.
TEST_F(SelectionTest, TheListFollowsManyTilesInAndOutInAnyOrder)
{
    placeField(0, 0, 29, 29, {7});
    std::vector<Position> field;
    for (const TileCell& cell : map()) {
        field.push_back(cell.getPosition());
    }
    selection().start();
    for (const Position& position : field) {
        selection().addTile(map().getTile(position));
    }
    selection().finish();
    clock += 10;
    std::set<Position> kept(field.begin(), field.end());
    selection().start();
    // Every third index from 0 to 897 is taken, times 7 modulo 900: 126 gives 882, 129 gives 903
    // and so 3. As 7 shares no factor with 900, the 300 positions are all different, and 600 tiles
    // stay selected.
    for (size_t index = 0; index < field.size(); index += 3) {
        const Position& position = field[(index * 7) % field.size()];
        selection().removeTile(map().getTile(position));
        kept.erase(position);
    }
    selection().finish();
    EXPECT_EQ(selectedPositions(), kept);
    history().undo();
    EXPECT_EQ(selectedPositions(), std::set<Position>(field.begin(), field.end()));
    history().redo();
    EXPECT_EQ(selectedPositions(), kept);
    history().undo();
    history().undo();
    EXPECT_TRUE(selection().empty());
}

TEST_F(SelectionTest, TwoClicksWithinTheDelayAreOneUndoStep)
{
    const Position a(1, 1, 7), b(2, 1, 7), c(3, 1, 7);
    for (const Position& position : {a, b, c}) {
        placeTile(position);
    }
    selectTiles({a});
    // A gap of 1 is within the grouping delay, the further 3 are not, so b joins a's entry and c
    // opens its own.
    clock += 1;
    selectTiles({b});
    EXPECT_EQ(history().size(), 1u);
    clock += 3;
    selectTiles({c});
    EXPECT_EQ(history().size(), 2u);
    history().undo();
    EXPECT_EQ(selectedPositions(), (std::set<Position>{a, b}));
    history().undo();
    EXPECT_TRUE(selection().empty());
}

TEST_F(SelectionTest, CommitShowsTheChangesWhileTheStepGoesOn)
{
    placeTile(Position(1, 1, 7));
    placeTile(Position(2, 1, 7));
    selection().start();
    selection().addTile(map().getTileAt(1, 1, 7));
    // Applies what the step holds so far without closing it. The later finish adds its change to
    // the same entry, which is why a single undo empties the selection.
    selection().commit();
    EXPECT_EQ(selection().size(), 1u);
    EXPECT_TRUE(selection().hasOpenStep());
    selection().addTile(map().getTileAt(2, 1, 7));
    selection().finish();
    EXPECT_EQ(selection().size(), 2u);
    EXPECT_EQ(history().size(), 1u);
    history().undo();
    EXPECT_TRUE(selection().empty());
}

TEST_F(SelectionTest, ABorderItemTakesItsGroundAlongWhenBordersAreGround)
{
    const Position position(1, 1, 7);
    placeTile(position, {SampleMapItem::grassBorder, SampleMapItem::coins});
    // The tile is looked up anew at each call because selecting replaces it. A failed ASSERT
    // leaves only this lambda, which must therefore return void.
    const auto selectBorder = [&] {
        const Tile* tile = map().getTile(position);
        ASSERT_TRUE(tile->items.front()->isBorder());
        selection().start();
        selection().addItem(tile, tile->items.front());
        selection().finish();
    };
    selectBorder();
    const Tile* tile = map().getTile(position);
    EXPECT_TRUE(tile->ground->isSelected());
    EXPECT_TRUE(tile->items[0]->isSelected());
    EXPECT_FALSE(tile->items[1]->isSelected());
    EXPECT_TRUE(tile->isSelected());

    // Selecting it again records nothing.
    clock += 10;
    // With the clock moved past the delay, a recorded change would show as a second entry rather
    // than vanish into the first.
    selectBorder();
    EXPECT_EQ(history().size(), 1u);

    history().undo();
    settings().setInteger(SettingId::BORDER_IS_GROUND, 0);
    selectBorder();
    tile = map().getTile(position);
    EXPECT_FALSE(tile->ground->isSelected());
    EXPECT_TRUE(tile->items[0]->isSelected());
}

TEST_F(SelectionTest, ClearInsideAStepIsUndoableAndOutsideIsNot)
{
    const Position a(1, 1, 7), b(2, 1, 7);
    placeTile(a);
    placeTile(b);
    selectTiles({a, b});
    clock += 10;
    selection().start();
    selection().clear();
    selection().finish();
    EXPECT_TRUE(selection().empty());
    EXPECT_FALSE(map().getTile(a)->isSelected());
    history().undo();
    EXPECT_EQ(selectedPositions(), (std::set<Position>{a, b}));

    const size_t steps = history().size();
    // No step is open here, so the tiles are unmarked at once and the history gets no entry for
    // it.
    selection().clear();
    EXPECT_TRUE(selection().empty());
    EXPECT_FALSE(map().getTile(a)->isSelected());
    EXPECT_EQ(history().size(), steps);
}

TEST_F(SelectionTest, EveryChangeOfTheSelectionGrowsTheMapsChangeCount)
{
    // What the views compare to know that the selection they show is
    // still the map's.
    const Position a(1, 1, 7);
    placeTile(a);
    uint64_t seen = map().changeCount();
    // Compares with the count at the last call and moves the mark on, so one change cannot satisfy
    // two checks.
    auto grew = [&] {
        const bool grown = map().changeCount() > seen;
        seen = map().changeCount();
        return grown;
    };
    selectTiles({a});
    EXPECT_TRUE(grew()) << "selected";
    history().undo();
    EXPECT_TRUE(grew()) << "undone";
    history().redo();
    EXPECT_TRUE(grew()) << "redone";
    selection().clear();
    EXPECT_TRUE(grew()) << "cleared outside a step";
}

TEST_F(SelectionTest, ColumnsSplitAmongTheWorkers)
{
    SelectionArea area;
    area.x1 = 100;
    area.x2 = 110;
    // Both ends of a stripe are inside it. The first gets 5 of the 11 columns and the last takes
    // the remaining 6.
    std::vector<SelectionArea> stripes = splitColumns(area, 2);
    ASSERT_EQ(stripes.size(), 2u);
    EXPECT_EQ(stripes[0].x1, 100);
    EXPECT_EQ(stripes[0].x2, 104);
    EXPECT_EQ(stripes[1].x1, 105);
    EXPECT_EQ(stripes[1].x2, 110);
    // The measure is x2 - x1, here 10, not the 11 columns the area has; with 11 workers it falls
    // short and the area stays whole.
    EXPECT_EQ(splitColumns(area, 11).size(), 1u) << "fewer columns apart than workers";
    area.x2 = 100;
    EXPECT_EQ(splitColumns(area, 4).size(), 1u);
}

TEST_F(SelectionTest, BoxPlansFollowTheSelectionType)
{
    settings().setInteger(SettingId::WORKER_THREADS, 4);
    settings().setInteger(SettingId::SELECTION_TYPE, 1);
    // (9 x 9 x 8) = 648 reaches the measure for workers; on floor 15 it is 0.
    BoxSelectionPlan plan = planBoxSelection(109, 109, 100, 100, 7);
    EXPECT_EQ(plan.stripes.size(), 4u);
    // Type 1 runs from the bottom floor, 15, up to the floor of the box. The corners were given in
    // reverse and the plan orders them, so x1 is the smaller.
    EXPECT_EQ(plan.area.fromFloor, 15);
    EXPECT_EQ(plan.area.toFloor, 7);
    EXPECT_EQ(plan.area.x1, 100);
    EXPECT_EQ(planBoxSelection(100, 100, 109, 109, 15).stripes.size(), 1u);
    // Compensated: the box moves north-west by the floors above ground.
    plan = planBoxSelection(100, 100, 109, 109, 5);
    // Floor 5 is 7 - 5 = 2 floors above ground, so 100 becomes 98 and 109 becomes 107.
    EXPECT_EQ(plan.area.x1, 98);
    EXPECT_EQ(plan.area.y2, 107);

    settings().setInteger(SettingId::SELECTION_TYPE, 0);
    // Type 0 takes the box's own floor alone and applies no shift even above ground. With its
    // floors 0 apart it stays one stripe despite four workers.
    plan = planBoxSelection(100, 100, 109, 109, 5);
    EXPECT_EQ(plan.stripes.size(), 1u);
    EXPECT_EQ(plan.area.fromFloor, 5);
    EXPECT_EQ(plan.area.toFloor, 5);
    EXPECT_EQ(plan.area.x1, 100);

    settings().setInteger(SettingId::SELECTION_TYPE, 2);
    // Type 2 starts at floor 7 for a box above ground and two floors down for one underground: 9
    // gives 11, while 14 would give 16 and is held at 15.
    EXPECT_EQ(planBoxSelection(0, 0, 9, 9, 5).area.fromFloor, 7);
    EXPECT_EQ(planBoxSelection(0, 0, 9, 9, 9).area.fromFloor, 11);
    EXPECT_EQ(planBoxSelection(0, 0, 9, 9, 14).area.fromFloor, 15);
}

TEST_F(SelectionTest, OneWorkerAndFourSelectTheSameTilesWithTheSameUndo)
{
    settings().setInteger(SettingId::SELECTION_TYPE, 1);
    placeField(0, 0, 39, 29, {7, 8, 12});
    const auto run = [&](int workers) {
        settings().setInteger(SettingId::WORKER_THREADS, workers);
        selectBox(*document, 2, 3, 37, 25, 7);
        const std::set<Position> selected = selectedPositions();
        history().undo();
        EXPECT_TRUE(selection().empty());
        return selected;
    };
    std::map<Position, Tile*> before;
    for (const TileCell& cell : map()) {
        before[cell.getPosition()] = cell.tile.get();
    }
    const std::set<Position> withOne = run(1);
    // The box takes x 2 to 37 and y 3 to 25, both ends included, on the three floors of the field:
    // 2484 tiles.
    EXPECT_EQ(withOne.size(), 36u * 23u * 3u);
    EXPECT_EQ(run(4), withOne);
    for (const auto& [position, tile] : before) {
        EXPECT_EQ(map().getTile(position), tile) << position.x << ":" << position.y << ":" << position.z;
    }
    EXPECT_EQ(frontEnd->statusTexts.back(), std::to_string(withOne.size()) + " tiles selected.");
}

TEST_F(SelectionTest, CompensatedBoxesNearTheEdgesReadOnlyTheMap)
{
    settings().setInteger(SettingId::SELECTION_TYPE, 1);
    settings().setInteger(SettingId::WORKER_THREADS, 2);
    // Floor 2: the box moves 5 tiles north-west on floors 7 to 15, and
    // back one tile a floor above the ground.
    placeField(0, 0, 3, 3, {2, 3, 4, 5, 6, 7, 9});
    // This field also catches wrapped coordinates: on floor 7 the first box runs from -5 to -2,
    // which in 16 bits would become 65531 to 65534 and hit tiles here.
    placeField(65532, 65532, 65535, 65535, {2, 7});
    selectBox(*document, 0, 0, 3, 3, 2);
    // Per floor, the box is 0 - s .. 3 - s with s = 5 on floor 7 and below
    // it, then 4, 3, 2, 1 and 0 for floors 6 to 2.
    std::set<Position> expected;
    const std::map<int32_t, int32_t> shifts = {{9, 5}, {7, 5}, {6, 4}, {5, 3}, {4, 2}, {3, 1}, {2, 0}};
    for (const auto& [z, shift] : shifts) {
        // Positions below 0 have no tile, so the loop starts at 0 and the shift only shortens the
        // upper end. Shifts 5 and 4 give no tile, the others 1, 4, 9 and 16: 30 in all.
        for (int32_t x = 0; x <= 3 - shift; ++x) {
            for (int32_t y = 0; y <= 3 - shift; ++y) {
                expected.insert(Position(x, y, z));
            }
        }
    }
    EXPECT_EQ(selectedPositions(), expected);

    history().undo();
    selectBox(*document, 65532, 65532, 65535, 65535, 2);
    // On floor 7 the box is 65527 to 65530, where there are no tiles.
    std::set<Position> far;
    for (int32_t x = 65532; x <= 65535; ++x) {
        for (int32_t y = 65532; y <= 65535; ++y) {
            far.insert(Position(x, y, 2));
        }
    }
    EXPECT_EQ(selectedPositions(), far);
}

TEST_F(SelectionTest, ABoxOverTheWholeCoordinateRangeReadsOnlyTheTilesThereAre)
{
    // Position by position this box spans 16 x 65536 x 65536 lookups: the
    // program would hang. Tile by tile it finishes at once, with the same
    // tiles, compensation included.
    settings().setInteger(SettingId::SELECTION_TYPE, 1);
    settings().setInteger(SettingId::WORKER_THREADS, 3);
    placeField(0, 0, 2, 2, {3, 7, 15});
    placeField(65534, 65534, 65535, 65535, {3, 15});
    selectBox(*document, 0, 0, mapMaxCoordinate, mapMaxCoordinate, 3);
    // On floor 3 the box is the whole range; on floors 7 to 15 it moved 4
    // tiles north-west, so the far corner's tiles of floor 15 are out.
    std::set<Position> expected;
    // On floors 7 and 15 the box runs from -4 to 65531, which still covers 0 to 2. That makes 27
    // tiles here, and the far corner adds 4 from floor 3.
    for (int32_t z : {3, 7, 15}) {
        for (int32_t x = 0; x <= 2; ++x) {
            for (int32_t y = 0; y <= 2; ++y) {
                expected.insert(Position(x, y, z));
            }
        }
    }
    for (int32_t x = 65534; x <= 65535; ++x) {
        for (int32_t y = 65534; y <= 65535; ++y) {
            expected.insert(Position(x, y, 3));
        }
    }
    EXPECT_EQ(selectedPositions(), expected);
    history().undo();
    EXPECT_TRUE(selection().empty());
}

TEST_F(SelectionTest, ABoxOutsideEveryTileRecordsNothing)
{
    selectBox(*document, 500, 500, 510, 510, 7);
    // An empty result must leave no entry, or the next undo would seem to do nothing.
    EXPECT_EQ(history().size(), 0u);
    EXPECT_TRUE(frontEnd->statusTexts.empty());
}

// A stripe's worker given many cores walks parts of its area and copies on
// them; its records, their order and the selected copies are those of the
// worker alone, block by block and tile by tile, for every selection type
// and a compensated box, over a field with holes on several floors.
TEST_F(SelectionTest, AStripeOnManyCoresRecordsWhatItRecordsAlone)
{
    // The corners may come in any order: the second case runs from the south-east to the
    // north-west.
    struct Case {
        int type;
        bool compensated;
        int workers;
        int32_t x1, y1, x2, y2, floor;
    };
    const Case cases[] = {
        {1, false, 1, 3, 2, 262, 259, 7},
        {1, true, 1, 262, 259, 3, 2, 5},
        {0, false, 1, 0, 0, 263, 263, 8},
        {2, true, 1, 1, 5, 250, 263, 6},
        {1, false, 2, 3, 2, 262, 259, 7},
        {1, true, 1, 0, 0, mapMaxCoordinate, mapMaxCoordinate, 5},
    };
    // The results are kept in vectors, so equality also asks for the same order; sets would hide
    // records that changed places between cores.
    struct Outcome {
        std::vector<Position> recorded;
        std::vector<Position> listed;
        std::vector<std::vector<uint16_t>> itemsListed;
        bool allSelected = true;

        bool operator==(const Outcome&) const = default;
    };
    const auto outcomeOf = [&](const Case& test, size_t cores) {
        setCoreWorkers(cores);
        settings().setInteger(SettingId::SELECTION_TYPE, test.type);
        settings().setInteger(SettingId::COMPENSATED_SELECT, test.compensated ? 1 : 0);
        settings().setInteger(SettingId::WORKER_THREADS, test.workers);
        selectBox(*document, test.x1, test.y1, test.x2, test.y2, test.floor);
        Outcome outcome;
        // The newest entry is the one selectBox made, so it is read before the undo below. Its
        // actions are walked in order and flattened into one row of positions.
        const BatchAction& step = history().getBatch(history().size() - 1);
        for (const std::unique_ptr<Action>& action : step.getActions()) {
            for (const ChangeRecord& record : action->getRecords()) {
                outcome.recorded.push_back(record.getTile()->getPosition());
            }
        }
        for (const Tile* tile : selection().getTiles()) {
            outcome.listed.push_back(tile->getPosition());
            outcome.itemsListed.emplace_back();
            for (const Item* item : tile->items) {
                outcome.itemsListed.back().push_back(item->getId());
            }
            // Reads the ground without a null check, so a tile in the box must have one. The flag
            // stays false once one tile or ground is unmarked.
            outcome.allSelected = outcome.allSelected && tile->isSelected() && tile->ground->isSelected();
        }
        history().undo();
        setCoreWorkers(0);
        return outcome;
    };
    // Holes in every floor; some tiles carry coins, whose copies must come
    // along in place.
    for (int32_t x = 0; x < 264; ++x) {
        for (int32_t y = 0; y < 264; ++y) {
            // Leaves out a fifth of the cells in a slanted pattern: (1, 1) gives 10 and is a hole,
            // (0, 1) gives 3 and gets a tile.
            if ((x * 7 + y * 3) % 5 != 0) {
                placeTile(Position(x, y, 7), {});
            }
            // Columns 4, 13, 22 and so on and every 13th row stay empty. Of the rest, x divisible
            // by 3 goes to floor 3, the others to floor 8: (6, 1) lands on 3, (7, 1) on 8, (4, 1)
            // nowhere.
            if (x % 9 != 4 && y % 13 != 0) {
                placeTile(Position(x, y, x % 3 == 0 ? 3 : 8), {SampleMapItem::coins});
            }
        }
    }
    placeField(100, 100, 131, 131, {5, 6, 15});
    for (const Case& test : cases) {
        const Outcome alone = outcomeOf(test, 1);
        // Guards against two empty or tiny results that merely agree. The box on floor 8 alone,
        // for instance, holds 147 columns x 243 rows = 35721 tiles.
        EXPECT_GT(alone.recorded.size(), 4096u);
        EXPECT_TRUE(alone.allSelected);
        EXPECT_EQ(alone.listed.size(), alone.recorded.size());
        EXPECT_TRUE(outcomeOf(test, 6) == alone)
            << "type " << test.type << ", floor " << test.floor << ", " << test.workers << " workers";
    }
}

} // namespace

namespace {

// What a commit leaves that a box selection's result depends on.
struct CommitOutcome {
    std::vector<Position> listed;
    std::vector<uint64_t> memorySizes;
    uint64_t tileCount = 0;
    std::vector<Position> houseTiles;
    std::vector<Position> spawns;

    bool operator==(const CommitOutcome&) const = default;
};

} // namespace

// Copies committed together, each action's swaps on a thread of its own,
// leave the list of selected tiles in the order committing them in turn
// gives, with the same undo memory, houses, spawns and tile count; an empty
// cell and a house change among the copies are handled on the caller's
// thread. Undone, both give back the map as it was.
TEST_F(SelectionTest, CopiesCommittedTogetherLeaveWhatCommittingInTurnLeaves)
{
    const auto outcomeOf = [&](bool together) {
        // A new document for each run gives both ways of committing an equal map to start from;
        // tile and house pointers of the run before are gone with the old one.
        document = std::make_unique<MapDocument>(copyBuffer);
        placeField(0, 0, 11, 7, {7});
        auto owned = std::make_unique<House>(&map());
        owned->id = 9;
        House* house = owned.get();
        map().houses().addHouse(std::move(owned));
        // Membership is held twice, in the house's list and in the tile's houseId, so the setup
        // writes both.
        house->addTile(map().getTile(Position(1, 1, 7)));
        map().getTile(Position(1, 1, 7))->houseId = 9;
        Tile* spawnTile = map().getTile(Position(6, 2, 7));
        spawnTile->spawn = std::make_unique<Spawn>(1);
        EXPECT_TRUE(map().addSpawn(spawnTile));
        // Some tiles are listed already; their deselected copies take them out.
        selectTiles({Position(0, 0, 7), Position(5, 3, 7), Position(10, 6, 7)});
        // Taken after the three tiles were selected, so it holds their marked copies; the undo
        // must bring back exactly these objects, in this order.
        const std::vector<Tile*> placedBefore = [&] {
            std::vector<Tile*> tiles;
            for (const TileCell& cell : map()) {
                tiles.push_back(cell.tile.get());
            }
            return tiles;
        }();

        std::vector<std::unique_ptr<Action>> actions;
        // Three actions of four columns each: 0 to 3, 4 to 7 and 8 to 11. No cell belongs to two
        // of them, which matters when each swaps its tiles on its own thread.
        for (int32_t stripe = 0; stripe < 3; ++stripe) {
            actions.push_back(history().createAction(ActionKind::select));
            for (int32_t x = stripe * 4; x < stripe * 4 + 4; ++x) {
                for (int32_t y = 0; y < 8; ++y) {
                    std::unique_ptr<Tile> copy = map().getTile(Position(x, y, 7))->deepCopy();
                    // Of the tiles listed already, (0, 0) sums to 0 and leaves the list, whereas
                    // (5, 3) and (10, 6) have remainders 3 and 1 and are replaced by copies that
                    // stay selected.
                    if ((x + y) % 5 == 0) {
                        copy->deselect();
                    } else {
                        copy->select();
                    }
                    if (x == 1 && y == 1) {
                        // Only the copy loses the house here; the house's own list changes when
                        // the copy is committed, as the empty houseTiles below confirms.
                        copy->houseId = 0;
                    }
                    actions.back()->addTile(std::move(copy));
                }
            }
        }
        // Row 20 lies outside the field, so this cell starts without a tile. Its tile joins the
        // second action, whose columns include 5, and raises the tile count from 96 to 97.
        std::unique_ptr<Tile> fresh = Tile::create(map().getOrCreateTileCellAt(Position(5, 20, 7)));
        fresh->addItem(Item::create(SampleMapItem::grass));
        fresh->select();
        actions[1]->addTile(std::move(fresh));

        if (together) {
            std::vector<Action*> all;
            for (const std::unique_ptr<Action>& action : actions) {
                all.push_back(action.get());
            }
            Action::commitTogether(all);
        } else {
            for (const std::unique_ptr<Action>& action : actions) {
                action->commit();
            }
        }
        CommitOutcome outcome;
        for (const Tile* tile : selection().getTiles()) {
            EXPECT_EQ(map().getTile(tile->getPosition()), tile);
            outcome.listed.push_back(tile->getPosition());
        }
        for (const std::unique_ptr<Action>& action : actions) {
            EXPECT_TRUE(action->isApplied());
            outcome.memorySizes.push_back(action->memorySize());
        }
        outcome.tileCount = map().getTileCount();
        outcome.houseTiles = house->getTiles();
        for (const Position& position : map().spawnPositions()) {
            outcome.spawns.push_back(position);
        }

        // Undone from last to first, the reverse of the order in which they were committed in
        // turn.
        for (auto action = actions.rbegin(); action != actions.rend(); ++action) {
            (*action)->undo();
        }
        std::vector<Tile*> placedAfter;
        for (const TileCell& cell : map()) {
            placedAfter.push_back(cell.tile.get());
        }
        // Comparing pointers also shows that the tile at (5, 20) is off the map again.
        EXPECT_EQ(placedAfter, placedBefore);
        EXPECT_EQ(house->getTiles(), std::vector<Position>{Position(1, 1, 7)});
        EXPECT_EQ(selectedPositions(), (std::set<Position>{Position(0, 0, 7), Position(5, 3, 7), Position(10, 6, 7)}));
        actions.clear();
        return outcome;
    };
    const CommitOutcome inTurn = outcomeOf(false);
    // Of the 96 copies 19 have x + y divisible by 5 and are deselected, and the fresh tile adds
    // one: 78 listed.
    EXPECT_EQ(inTurn.listed.size(), 12u * 8u - 19u + 1u);
    EXPECT_TRUE(inTurn.houseTiles.empty());
    EXPECT_EQ(inTurn.tileCount, 12u * 8u + 1u);
    EXPECT_EQ(outcomeOf(true), inTurn);
}
