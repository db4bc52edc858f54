// Copying, cutting and pasting through the copy buffer, and moving and
// deleting the selection, with their undo steps and status texts.
#include "editing_fixture.h"

#include "editing/copy_buffer.h"
#include "model/item.h"
#include "model/settings.h"
#include "sample/sample_map.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Adds shorthands to the editing fixture for selecting things and for reading back the map, the
// selection and the latest status text. Changes to the selection go between start and finish, here
// and in the tests that select single items. Results are compared as ids and positions, so a check
// doesn't depend on tile pointers read before an action.
class CopyBufferTest : public EditingTest {
protected:
    // Adds whole tiles within one start and finish pair. A tile must already stand at each
    // position, since the result of getTile is passed on unchecked.
    void selectWhole(std::initializer_list<Position> positions)
    {
        selection().start();
        for (const Position& position : positions) {
            selection().addTile(map().getTile(position));
        }
        selection().finish();
    }

    void deselectEverything()
    {
        selection().start();
        selection().clear();
        selection().finish();
    }

    std::set<Position> selectedPositions()
    {
        // A set makes the comparison independent of the order in which the selection lists its
        // tiles.
        std::set<Position> positions;
        for (const Tile* tile : document->getSelection().getTiles()) {
            positions.insert(tile->getPosition());
        }
        return positions;
    }

    std::string lastStatus()
    {
        return frontEnd->statusTexts.empty() ? std::string() : frontEnd->statusTexts.back();
    }

    // The ids on the placed tile: the ground (0 without one), then the stack.
    std::vector<uint16_t> idsAt(const Position& position)
    {
        // An empty list means that there is no tile at the position, which is different from {0},
        // a tile that exists but has neither ground nor items.
        std::vector<uint16_t> ids;
        const Tile* tile = map().getTile(position);
        if (!tile) {
            return ids;
        }
        ids.push_back(tile->ground ? tile->ground->getId() : 0);
        for (const Item* item : tile->items) {
            ids.push_back(item->getId());
        }
        return ids;
    }
};

TEST_F(CopyBufferTest, CopyAndPasteLandRelativeToTheOrigin)
{
    const Position a(100, 205, 7), b(103, 200, 6);
    placeTile(a, {SampleMapItem::coins});
    placeTile(b);
    selectWhole({a, b});
    copyBuffer.copy(*document, 7);
    // The origin takes the smallest x and y of the copied tiles and the floor passed to copy:
    // min(100, 103), min(205, 200) and 7. Tile a therefore sits at offset (0, 5, 0) and b at (3,
    // 0, -1), which gives (500, 505, 7) and (503, 500, 6) after the paste.
    EXPECT_EQ(copyBuffer.getOrigin(), Position(100, 200, 7));
    EXPECT_EQ(lastStatus(), "Copied 2 tiles (3 items)");
    EXPECT_EQ(copyBuffer.getTiles().getTileCount(), 2u);

    // Taken after the copy, so exactly one more step means that the pasted tiles and the empty
    // ones around them are undone together.
    const size_t steps = history().size();
    pasteCopyBuffer(*document, copyBuffer, Position(500, 500, 7));
    EXPECT_EQ(idsAt(Position(500, 505, 7)), (std::vector<uint16_t>{SampleMapItem::grass, SampleMapItem::coins}));
    EXPECT_EQ(idsAt(Position(503, 500, 6)), std::vector<uint16_t>{SampleMapItem::grass});
    EXPECT_EQ(lastStatus(), "Copied 2 tiles (3 items)") << "pasting shows no text";
    ASSERT_EQ(history().size(), steps + 1);
    EXPECT_EQ(history().getBatch(steps).getKind(), ActionKind::paste);
    EXPECT_TRUE(map().getTile(Position(500, 505, 7))->isSelected()) << "the pasted things are selected";
    EXPECT_TRUE(map().getTile(a)->isSelected()) << "the source keeps its selection";

    // These are corner neighbours of the pasted tiles, two of (500, 505, 7) and one of (503, 500,
    // 6), so a paste that made room only on the straight sides would fail here.
    const std::initializer_list<Position> around = {Position(499, 504, 7), Position(501, 506, 7),
                                                    Position(504, 499, 6)};
    for (const Position& position : around) {
        ASSERT_NE(map().getTile(position), nullptr) << "empty tiles around a paste give the border pass room";
        EXPECT_EQ(map().getTile(position)->size(), 0);
    }
    history().undo();
    EXPECT_EQ(map().getTile(Position(500, 505, 7)), nullptr);
    for (const Position& position : around) {
        EXPECT_EQ(map().getTile(position), nullptr) << "the paste undone leaves no tile where there was none";
    }
    history().redo();
    EXPECT_EQ(idsAt(Position(500, 505, 7)), (std::vector<uint16_t>{SampleMapItem::grass, SampleMapItem::coins}));
    EXPECT_NE(map().getTile(Position(499, 504, 7)), nullptr);
}

TEST_F(CopyBufferTest, CopyCountsTilesAndSelectedItems)
{
    const Position a(10, 10, 7), b(11, 10, 7), c(12, 10, 7);
    placeTile(a, {SampleMapItem::coins, SampleMapItem::bottle});
    placeTile(b, {SampleMapItem::rock});
    placeTile(c);
    selectWhole({a, b, c});
    copyBuffer.copy(*document, 7);
    // Grounds count as items: three of them plus coins, bottle and rock make 6.
    EXPECT_EQ(lastStatus(), "Copied 3 tiles (6 items)");

    deselectEverything();
    selection().start();
    selection().addItem(map().getTile(a), map().getTile(a)->items[0]);
    selection().finish();
    copyBuffer.copy(*document, 7);
    EXPECT_EQ(lastStatus(), "Copied 1 tile (1 item)");

    Tile* withCreature = map().getTile(c);
    withCreature->creature = std::make_unique<Creature>("rat");
    deselectEverything();
    selection().start();
    selection().addCreature(withCreature);
    selection().finish();
    copyBuffer.copy(*document, 7);
    // A creature makes its tile count but isn't an item itself, and the text uses the singular for
    // 0 as well as for 1.
    EXPECT_EQ(lastStatus(), "Copied 1 tile (0 item)");
    // The buffer keeps the copied tile at its source position, so it is looked up by c. Just the
    // selected creature was taken, and the ground under it stayed out.
    const Tile* copied = copyBuffer.getTiles().getTile(c);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->ground, nullptr);
    ASSERT_NE(copied->creature, nullptr);
    EXPECT_EQ(copied->creature->name, "rat");
}

TEST_F(CopyBufferTest, EmptySelectionsLeaveTheBufferAndTheMap)
{
    const Position a(10, 10, 7);
    placeTile(a);
    selectWhole({a});
    // Puts one tile in the buffer first, so that the count at the end can tell a kept buffer from
    // one that the empty copy or cut has cleared.
    copyBuffer.copy(*document, 7);
    deselectEverything();
    const size_t steps = history().size();

    copyBuffer.copy(*document, 7);
    EXPECT_EQ(lastStatus(), "No tiles to copy.");
    copyBuffer.cut(*document, 7);
    EXPECT_EQ(lastStatus(), "No tiles to cut.");
    document->deleteSelection();
    EXPECT_EQ(lastStatus(), "No selected items to delete.");
    // Moving nothing counts as a success: it returns true without recording a step, unlike a move
    // off the map, which returns false.
    EXPECT_TRUE(document->moveSelection(Position(1, 0, 0)));
    EXPECT_EQ(copyBuffer.getTiles().getTileCount(), 1u);
    EXPECT_EQ(history().size(), steps) << "nothing was recorded";
    EXPECT_EQ(idsAt(a), std::vector<uint16_t>{SampleMapItem::grass});
}

TEST_F(CopyBufferTest, PasteReplacesOrMergesAsTheSettingSays)
{
    // The two tiles share neither ground nor items, so each outcome can be told apart. Replacing
    // leaves stone and coins; merging takes over the stone ground, keeps the rock and puts the
    // coins above it.
    const Position source(10, 10, 7), target(20, 20, 7);
    Tile* sourceTile = placeTile(source, {SampleMapItem::coins});
    sourceTile->ground = Item::create(SampleMapItem::stone);
    placeTile(target, {SampleMapItem::rock});
    selectWhole({source});
    copyBuffer.copy(*document, 7);

    pasteCopyBuffer(*document, copyBuffer, target);
    EXPECT_EQ(idsAt(target), (std::vector<uint16_t>{SampleMapItem::stone, SampleMapItem::coins}));
    // Brings back grass and rock, so that the merging paste below starts from the same target as
    // the replacing one.
    history().undo();
    EXPECT_EQ(idsAt(target), (std::vector<uint16_t>{SampleMapItem::grass, SampleMapItem::rock}));

    settings().setInteger(SettingId::MERGE_PASTE, 1);
    pasteCopyBuffer(*document, copyBuffer, target);
    EXPECT_EQ(idsAt(target),
              (std::vector<uint16_t>{SampleMapItem::stone, SampleMapItem::rock, SampleMapItem::coins}));
}

TEST_F(CopyBufferTest, PastingWithoutGroundStacksOntoTheTileThere)
{
    const Position source(10, 10, 7), target(20, 20, 7);
    placeTile(source, {SampleMapItem::coins});
    placeTile(target, {SampleMapItem::rock});
    // Selecting the coins alone gives a buffer tile without ground. Such a tile adds to the target
    // and leaves its grass and rock in place, although MERGE_PASTE isn't turned on in this test.
    selection().start();
    selection().addItem(map().getTile(source), map().getTile(source)->items[0]);
    selection().finish();
    copyBuffer.copy(*document, 7);
    pasteCopyBuffer(*document, copyBuffer, target);
    EXPECT_EQ(idsAt(target),
              (std::vector<uint16_t>{SampleMapItem::grass, SampleMapItem::rock, SampleMapItem::coins}));
}

TEST_F(CopyBufferTest, PastingAtTheEdgeLeavesOutWhatFallsOffTheMap)
{
    const Position a(10, 10, 7), b(11, 11, 8);
    placeTile(a);
    placeTile(b);
    selectWhole({a, b});
    copyBuffer.copy(*document, 7);
    const uint64_t before = map().getTileCount();
    // The origin is (10, 10, 7), so b lies one step further in x, y and floor. With the paste at
    // the last coordinate and floor, a still fits while b is past the limit in all three
    // directions and is left out.
    pasteCopyBuffer(*document, copyBuffer, Position(mapMaxCoordinate, mapMaxCoordinate, mapMaxFloor));
    EXPECT_EQ(idsAt(Position(mapMaxCoordinate, mapMaxCoordinate, mapMaxFloor)),
              std::vector<uint16_t>{SampleMapItem::grass});
    // The pasted tile and its three neighbours on the map.
    EXPECT_EQ(map().getTileCount(), before + 4);
    pasteCopyBuffer(*document, copyBuffer, Position(-1, 0, 7));
    EXPECT_EQ(idsAt(Position(0, 1, 8)), std::vector<uint16_t>{SampleMapItem::grass});
    // Now a falls off at x = -1 and b lands on (0, 1, 8). With its neighbours on the map it covers
    // x 0 to 1 and y 0 to 2, which is 6 tiles. The part that fell off makes no room around itself,
    // or floor 7 would have gained tiles as well.
    EXPECT_EQ(map().getTileCount(), before + 4 + 6);
}

TEST_F(CopyBufferTest, CutTakesTheHouseAndSurvivesTheSourceMap)
{
    const Position a(10, 10, 7), b(11, 10, 7);
    placeTile(a, {SampleMapItem::coins})->houseId = 5;
    placeTile(b, {SampleMapItem::rock});
    selection().start();
    selection().addTile(map().getTile(a));
    selection().addItem(map().getTile(b), map().getTile(b)->items[0]);
    selection().finish();
    copyBuffer.cut(*document, 7);
    // The three items are the grass and coins of a and the rock of b.
    EXPECT_EQ(lastStatus(), "Cut out 2 tiles (3 items)");
    ASSERT_EQ(history().getBatch(history().size() - 1).getKind(), ActionKind::cut);
    // The cut empties the tile but leaves it on the map, hence {0} and not an empty list.
    EXPECT_EQ(idsAt(a), std::vector<uint16_t>{0});
    EXPECT_EQ(map().getTile(a)->houseId, 0u);
    EXPECT_EQ(idsAt(b), std::vector<uint16_t>{SampleMapItem::grass});
    EXPECT_EQ(copyBuffer.getTiles().getTile(a)->houseId, 5u);
    EXPECT_EQ(copyBuffer.getTiles().getTile(b)->houseId, 0u) << "the ground of b stayed";
    EXPECT_TRUE(selection().empty());

    history().undo();
    EXPECT_EQ(idsAt(a), (std::vector<uint16_t>{SampleMapItem::grass, SampleMapItem::coins}));
    EXPECT_EQ(map().getTile(a)->houseId, 5u);
    history().redo();

    // The source document is destroyed before another is made around the same buffer. The paste
    // below can work only if the buffer has tiles of its own and doesn't point into the old map.
    document.reset();
    document = std::make_unique<MapDocument>(copyBuffer);
    pasteCopyBuffer(*document, copyBuffer, Position(30, 30, 7));
    EXPECT_EQ(idsAt(Position(30, 30, 7)), (std::vector<uint16_t>{SampleMapItem::grass, SampleMapItem::coins}));
    EXPECT_EQ(map().getTile(Position(30, 30, 7))->houseId, 5u);
    // The rock arrives without ground because just the rock was cut from b and the new map had no
    // tile here to supply one.
    EXPECT_EQ(idsAt(Position(31, 30, 7)), (std::vector<uint16_t>{0, SampleMapItem::rock}));
    EXPECT_EQ(selectedPositions(), (std::set<Position>{Position(30, 30, 7), Position(31, 30, 7)}));
}

TEST_F(CopyBufferTest, DeletingCountsAndOneUndoRestores)
{
    const Position a(10, 10, 7), b(11, 10, 7);
    placeTile(a, {SampleMapItem::coins});
    placeTile(b, {SampleMapItem::rock});
    selection().start();
    selection().addTile(map().getTile(a));
    selection().addItem(map().getTile(b), map().getTile(b)->items[0]);
    selection().finish();
    // Tile a was selected whole and is left empty, while b loses just its rock. Both changes go
    // into one batch, so the single undo below has to restore both tiles.
    document->deleteSelection();
    EXPECT_EQ(lastStatus(), "Deleted 2 tiles (3 items)");
    EXPECT_EQ(idsAt(a), std::vector<uint16_t>{0});
    EXPECT_EQ(idsAt(b), std::vector<uint16_t>{SampleMapItem::grass});
    EXPECT_EQ(history().getBatch(history().size() - 1).getKind(), ActionKind::deleteSelection);
    history().undo();
    EXPECT_EQ(idsAt(a), (std::vector<uint16_t>{SampleMapItem::grass, SampleMapItem::coins}));
    EXPECT_EQ(idsAt(b), (std::vector<uint16_t>{SampleMapItem::grass, SampleMapItem::rock}));
}

TEST_F(CopyBufferTest, MovingTakesTheSelectedThingsAlong)
{
    const Position a(10, 10, 7), b(11, 10, 7), target(20, 20, 7);
    placeTile(a, {SampleMapItem::coins})->houseId = 3;
    placeTile(b, {SampleMapItem::rock});
    placeTile(target, {SampleMapItem::bottle});
    selection().start();
    selection().addTile(map().getTile(a));
    selection().addItem(map().getTile(b), map().getTile(b)->items[0]);
    selection().finish();

    // The offset is subtracted from each position: 10 - (-10) = 20, so a lands on the target and b
    // one tile to the right of it.
    ASSERT_TRUE(document->moveSelection(Position(-10, -10, 0)));
    EXPECT_EQ(history().getBatch(history().size() - 1).getKind(), ActionKind::moveSelection);
    EXPECT_EQ(idsAt(a), std::vector<uint16_t>{0});
    EXPECT_EQ(map().getTile(a)->houseId, 0u);
    EXPECT_EQ(idsAt(b), std::vector<uint16_t>{SampleMapItem::grass});
    EXPECT_EQ(idsAt(target), (std::vector<uint16_t>{SampleMapItem::grass, SampleMapItem::coins}))
        << "a tile with ground replaces the tile there";
    EXPECT_EQ(map().getTile(target)->houseId, 3u);
    // Nothing stood at this position before the move, so the rock lies there without ground.
    EXPECT_EQ(idsAt(Position(21, 20, 7)), (std::vector<uint16_t>{0, SampleMapItem::rock}));
    EXPECT_EQ(selectedPositions(), (std::set<Position>{target, Position(21, 20, 7)}));
    EXPECT_EQ(lastStatus(), "2 tiles selected.");

    history().undo();
    EXPECT_EQ(idsAt(a), (std::vector<uint16_t>{SampleMapItem::grass, SampleMapItem::coins}));
    EXPECT_EQ(idsAt(b), (std::vector<uint16_t>{SampleMapItem::grass, SampleMapItem::rock}));
    EXPECT_EQ(idsAt(target), (std::vector<uint16_t>{SampleMapItem::grass, SampleMapItem::bottle}));
    // Undoing the move brings back the selection on the source tiles too, not just their contents.
    EXPECT_EQ(selectedPositions(), (std::set<Position>{a, b}));
}

TEST_F(CopyBufferTest, MovesOffTheMapAreRefused)
{
    const Position a(0, 10, 7), b(1, 10, 7);
    placeTile(a, {SampleMapItem::coins});
    placeTile(b);
    selectWhole({a, b});
    const size_t steps = history().size();
    // With the offset subtracted, the floors become 7 - 8 = -1 and 7 + 9 = 16, and y becomes 10 +
    // 65526 = 65536. The offset (1, 0, 0) would put b at x = 0 but a at -1, so one tile off the
    // map is enough to refuse the move. Subtracting INT32_MIN from 0 gives a value that doesn't
    // fit in 32 bits, and that offset has to be refused as well.
    for (const Position& offset : {Position(0, 0, 8), Position(0, 0, -9), Position(1, 0, 0),
                                   Position(0, -65526, 0), Position(INT32_MIN, 0, 0)}) {
        EXPECT_FALSE(document->moveSelection(offset)) << offset;
    }
    // A refused move must leave everything as it was: no step, the same selection and the same
    // contents.
    EXPECT_EQ(history().size(), steps);
    EXPECT_EQ(selectedPositions(), (std::set<Position>{a, b}));
    EXPECT_EQ(idsAt(a), (std::vector<uint16_t>{SampleMapItem::grass, SampleMapItem::coins}));
    // Floor 7 - 7 = 0 is still on the map, which shows that the limit itself is allowed.
    EXPECT_TRUE(document->moveSelection(Position(0, 0, 7)));
    EXPECT_EQ(idsAt(Position(0, 10, 0)), (std::vector<uint16_t>{SampleMapItem::grass, SampleMapItem::coins}));
}

// How the things of a tile leave it: by a copy and a paste, a cut and a
// paste, or a move, each to the same place.
enum class Transfer { copy, cut, move };

// Runs the same check for copy, cut and move, so that house ids and map flags follow one rule
// whichever way the things travel.
class ZoneTransferTest : public CopyBufferTest, public ::testing::WithParamInterface<Transfer> {
protected:
    // Takes the selection to the target as the parameter says.
    void transfer(const Position& origin, const Position& target)
    {
        switch (GetParam()) {
        case Transfer::copy:
            copyBuffer.copy(*document, origin.z);
            pasteCopyBuffer(*document, copyBuffer, target);
            break;
        case Transfer::cut:
            copyBuffer.cut(*document, origin.z);
            pasteCopyBuffer(*document, copyBuffer, target);
            break;
        case Transfer::move:
            // Since moveSelection subtracts its offset, origin minus target leads to the target:
            // (10 - 40, 10 - 50) = (-30, -40). The floor offset is fixed at 0, so origin and
            // target must share a floor. A failed ASSERT_TRUE leaves just this helper, and the
            // test that called it goes on.
            ASSERT_TRUE(document->moveSelection(Position(origin.x - target.x, origin.y - target.y, 0)));
            break;
        }
    }
};

TEST_P(ZoneTransferTest, HouseIdAndFlagsGoWithTheGroundOrTheWholeTile)
{
    constexpr uint16_t zone = TileMapFlag::protectionZone | TileMapFlag::noLogout;
    // A wall of an upper floor: a house tile without ground, wholly selected;
    // beside it a tile without ground of which only one item is selected; a
    // grass tile whose ground is selected.
    const Position wall(10, 10, 6), partly(11, 10, 6), grass(12, 10, 6);
    for (const Position& position : {wall, partly, grass}) {
        Tile* tile = placeTile(position, {SampleMapItem::rock, SampleMapItem::coins});
        if (position != grass) {
            tile->ground.reset();
        }
        tile->houseId = 4;
        tile->mapFlags = zone;
        tile->update();
    }
    selection().start();
    selection().addTile(map().getTile(wall));
    selection().addItem(map().getTile(partly), map().getTile(partly)->items[1]);
    selection().addTile(map().getTile(grass));
    selection().finish();

    const Position target(40, 50, 6);
    // The wall has the smallest x and the y that the three tiles share, so it is the origin of the
    // buffer. The other two land one and two tiles to the right of the target, at x = 41 and 42.
    transfer(wall, target);
    const bool moved = GetParam() != Transfer::copy;
    const struct {
        Position source, destination;
        bool zoneTravels;
    } cases[] = {{wall, target, true},
                 {partly, Position(41, 50, 6), false},
                 {grass, Position(42, 50, 6), true}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.source);
        const Tile* source = map().getTile(expected.source);
        const Tile* destination = map().getTile(expected.destination);
        ASSERT_NE(destination, nullptr);
        EXPECT_EQ(destination->houseId, expected.zoneTravels ? 4u : 0u);
        EXPECT_EQ(destination->mapFlags, expected.zoneTravels ? zone : 0);
        // The source gives up its zone when two things hold: the contents really left it, and the
        // zone went with them. A copy therefore changes no source, and the partly selected tile
        // keeps its zone in each of the three transfers.
        const bool zoneLeft = moved && expected.zoneTravels;
        EXPECT_EQ(source->houseId, zoneLeft ? 0u : 4u);
        EXPECT_EQ(source->mapFlags, zoneLeft ? 0 : zone) << "flags go with the tile they belong to";
    }

    // A loop is needed because the number of steps depends on the transfer: a cut and its paste
    // are recorded separately.
    while (history().canUndo()) {
        history().undo();
    }
    for (const Position& position : {wall, partly, grass}) {
        EXPECT_EQ(map().getTile(position)->houseId, 4u) << position;
        EXPECT_EQ(map().getTile(position)->mapFlags, zone) << position;
    }
}

// A value added to Transfer is tested only when it is listed here too. It also needs a case in
// transfer, where the switch has no default and would do nothing.
INSTANTIATE_TEST_SUITE_P(AllTransfers, ZoneTransferTest,
                         ::testing::Values(Transfer::copy, Transfer::cut, Transfer::move));

} // namespace
