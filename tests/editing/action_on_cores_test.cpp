// An action swapped in slices on the cores ends exactly as the same action
// run record after record: two identical documents take the same edits, one
// each way, and must agree after every commit, undo and redo.
#include "editing_fixture.h"

#include "editing/box_selection.h"
#include "files/map_dump.h"
#include "model/item.h"
#include "model/settings.h"
#include "model/tile.h"
#include "sample/sample_map.h"
#include "support/least_records_on_cores.h"

#include <limits>
#include <sstream>

namespace {

// Everything an edit may change: the map as its files keep it, the tiles'
// status flags, the Selection in its order, every house's tile list in its
// order, the per-cell counts around the sample map's rectangle, the map's
// change count since it was built and the history's memory figure.
std::string snapshotOf(MapDocument& document, const SampleMapOptions& built, uint64_t builtChangeCount)
{
    Map& map = document.getMap();
    std::ostringstream out;
    out << dumpMap(map);
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        out << it->getPosition() << " status " << it->tile->getStatusFlags() << "\n";
    }
    out << "selection";
    for (const Tile* tile : document.getSelection().getTiles()) {
        out << " " << tile->getPosition();
    }
    out << "\n";
    for (const auto& [id, house] : map.houses()) {
        out << "house " << id << " lists";
        for (const Position& position : house->getTiles()) {
            out << " " << position;
        }
        out << "\n";
    }
    constexpr int32_t margin = 24;
    for (int32_t z = groundFloor - 1; z <= groundFloor + built.floors; ++z) {
        for (int32_t y = built.originY - margin; y < built.originY + built.height + margin; ++y) {
            for (int32_t x = built.originX - margin; x < built.originX + built.width + margin; ++x) {
                const TileCell* cell = map.getTileCellAt(x, y, z);
                if (cell && (cell->getSpawnCount() != 0 || cell->getWaypointCount() != 0 || cell->getHouseExits())) {
                    const HouseExitList* exits = cell->getHouseExits();
                    out << Position(x, y, z) << " spawns " << cell->getSpawnCount() << " waypoints "
                        << cell->getWaypointCount() << " exits " << (exits ? exits->size() : 0) << "\n";
                }
            }
        }
    }
    out << "changes " << map.changeCount() - builtChangeCount << " history bytes "
        << document.getActionQueue().getMemoryTotal() << "\n";
    return out.str();
}

// The first line where the two texts part, for a message of a few lines
// rather than two whole maps.
std::string firstDifference(const std::string& expected, const std::string& actual)
{
    std::istringstream expectedLines(expected);
    std::istringstream actualLines(actual);
    std::string expectedLine;
    std::string actualLine;
    for (int line = 1;; ++line) {
        const bool expectedEnded = !std::getline(expectedLines, expectedLine);
        const bool actualEnded = !std::getline(actualLines, actualLine);
        if (expectedEnded && actualEnded) {
            return {};
        }
        if (expectedEnded != actualEnded || expectedLine != actualLine) {
            return "line " + std::to_string(line) + ": record after record '" + expectedLine + "', on the cores '" +
                   actualLine + "'";
        }
    }
}

class ActionOnCoresTest : public EditingTest {
protected:
    ActionOnCoresTest() : inOrder(std::make_unique<MapDocument>(inOrderBuffer))
    {
        inOrder->getActionQueue().setClock([this] { return clock; });
    }

    // The same sample map, with cells left without a tile, in both
    // documents; the actions of the one on the cores take the cores from
    // that many records on.
    void build(SampleMapOptions options, size_t leastRecordsOnCores)
    {
        options.emptyPercent = 15;
        built = options;
        buildSampleMap(map(), options);
        buildSampleMap(inOrder->getMap(), options);
        onCoresBuilt = map().changeCount();
        inOrderBuilt = inOrder->getMap().changeCount();
        onCoresFrom = leastRecordsOnCores;
    }

    // Runs the step on both documents, one on the cores, one record after
    // record, and expects them alike after it.
    template <typename Step>
    void expectAlikeAfter(const std::string& name, Step step)
    {
        {
            const LeastRecordsOnCores onCores(onCoresFrom);
            step(*document);
        }
        {
            const LeastRecordsOnCores noAction(std::numeric_limits<size_t>::max());
            step(*inOrder);
        }
        const std::string difference =
            firstDifference(snapshotOf(*inOrder, built, inOrderBuilt), snapshotOf(*document, built, onCoresBuilt));
        ASSERT_EQ(difference, "") << "after " << name;
    }

    // Commits the action the builder fills, then undoes and redoes it.
    template <typename Build>
    void expectAlikeThroughUndoAndRedo(Build build)
    {
        expectAlikeAfter("the commit", [&build](MapDocument& edited) {
            std::unique_ptr<Action> action = edited.getActionQueue().createAction(ActionKind::draw);
            build(edited.getMap(), *action);
            edited.addAction(std::move(action), 0);
        });
        expectAlikeAfter("the undo", [](MapDocument& edited) { edited.getActionQueue().undo(); });
        expectAlikeAfter("the redo", [](MapDocument& edited) { edited.getActionQueue().redo(); });
        expectAlikeAfter("the second undo", [](MapDocument& edited) { edited.getActionQueue().undo(); });
    }

    CopyBuffer inOrderBuffer;
    std::unique_ptr<MapDocument> inOrder;
    SampleMapOptions built;
    uint64_t onCoresBuilt = 0;
    uint64_t inOrderBuilt = 0;
    size_t onCoresFrom = 1;
};

// A copy of what the cell holds now (an empty tile where it holds none) with
// a rock stacked on.
std::unique_ptr<Tile> rockedCopy(Map& map, const Position& position)
{
    TileCell* cell = map.getOrCreateTileCellAt(position);
    std::unique_ptr<Tile> copy = cell->tile ? cell->tile->deepCopy() : Tile::create(cell);
    copy->addItem(Item::create(SampleMapItem::rock));
    return copy;
}

Position firstTileWhere(const Map& map, bool (*wanted)(const Tile&))
{
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        if (wanted(*it->tile)) {
            return it->getPosition();
        }
    }
    ADD_FAILURE() << "the sample map has no such tile";
    return Position();
}

// Two records for a cell that holds a tile and two for one that holds none,
// cells without a tile, house tiles joining and leaving, spawns coming,
// going and widening, selected tiles in and out.
void addTangledRecords(Map& map, Action& action)
{
    const Position held(104, 104, 7);
    const Position empty(90, 90, 7);
    const Position houseTile = firstTileWhere(map, [](const Tile& tile) { return tile.houseId != 0; });
    const Position spawnTile = firstTileWhere(map, [](const Tile& tile) { return tile.spawn != nullptr; });
    const uint32_t houseId = map.getTile(houseTile)->houseId;

    std::unique_ptr<Tile> first = rockedCopy(map, held);
    first->select();
    action.addTile(std::move(first));

    std::unique_ptr<Tile> intoEmpty = rockedCopy(map, empty);
    intoEmpty->spawn = std::make_unique<Spawn>(1);
    intoEmpty->select();
    action.addTile(std::move(intoEmpty));
    std::unique_ptr<Tile> againIntoEmpty = rockedCopy(map, empty);
    againIntoEmpty->houseId = houseId;
    action.addTile(std::move(againIntoEmpty));
    for (int32_t x = 91; x < 95; ++x) {
        std::unique_ptr<Tile> placed = rockedCopy(map, Position(x, 91, 7));
        placed->houseId = x % 2 == 0 ? houseId : 0;
        action.addTile(std::move(placed));
    }

    std::unique_ptr<Tile> leavingHouse = rockedCopy(map, houseTile);
    leavingHouse->houseId = 0;
    action.addTile(std::move(leavingHouse));
    std::unique_ptr<Tile> widened = rockedCopy(map, spawnTile);
    widened->spawn->radius += 2;
    action.addTile(std::move(widened));
    std::unique_ptr<Tile> spawnGone = rockedCopy(map, spawnTile);
    spawnGone->spawn.reset();
    action.addTile(std::move(spawnGone));

    for (int32_t x = 100; x < 148; x += 3) {
        std::unique_ptr<Tile> copy = rockedCopy(map, Position(x, 110, 7));
        if (x % 2 == 0) {
            copy->deselect();
        } else {
            copy->select();
        }
        action.addTile(std::move(copy));
    }
    // The second record of the first cell, far from the first one.
    std::unique_ptr<Tile> second = rockedCopy(map, held);
    second->houseId = houseId;
    second->spawn = std::make_unique<Spawn>(2);
    action.addTile(std::move(second));
}

// Copies into the cells of the rectangle and its margin that hold no tile,
// of each kind a filled cell settles by: listed or not, of a house, of an id
// that names no house, with a spawn; every third cell is filled twice.
void addFilledCells(Map& map, Action& action)
{
    const uint32_t houseId = map.houses().begin()->first;
    const uint32_t noHouse = map.houses().getHighestId() + 7;
    using Kind = void (*)(Tile&, uint32_t house, uint32_t unknown);
    const Kind kinds[] = {
        [](Tile& copy, uint32_t, uint32_t) { copy.select(); },
        [](Tile&, uint32_t, uint32_t) {},
        [](Tile& copy, uint32_t house, uint32_t) {
            copy.houseId = house;
            copy.select();
        },
        [](Tile& copy, uint32_t, uint32_t unknown) { copy.houseId = unknown; },
        [](Tile& copy, uint32_t, uint32_t) { copy.spawn = std::make_unique<Spawn>(1); },
        [](Tile& copy, uint32_t house, uint32_t) {
            copy.houseId = house;
            copy.spawn = std::make_unique<Spawn>(2);
            copy.select();
        },
    };
    std::vector<Position> filledTwice;
    size_t next = 0;
    for (int32_t y = 96; y < 144; ++y) {
        for (int32_t x = 96; x < 152; ++x) {
            const Position position(x, y, groundFloor);
            if (map.getTile(position)) {
                continue;
            }
            std::unique_ptr<Tile> copy = rockedCopy(map, position);
            kinds[next % std::size(kinds)](*copy, houseId, noHouse);
            action.addTile(std::move(copy));
            if (next++ % 3 == 0) {
                filledTwice.push_back(position);
            }
        }
    }
    for (size_t index = 0; index < filledTwice.size(); ++index) {
        std::unique_ptr<Tile> copy = rockedCopy(map, filledTwice[index]);
        kinds[index % std::size(kinds)](*copy, houseId, noHouse);
        action.addTile(std::move(copy));
    }
}

TEST_F(ActionOnCoresTest, CellsThatHeldNoTileEndAsRecordAfterRecord)
{
    build(SampleMapOptions(), 1);
    expectAlikeAfter("selecting", [](MapDocument& edited) { selectBox(edited, 100, 100, 130, 120, 7); });
    expectAlikeThroughUndoAndRedo(addFilledCells);
}

TEST_F(ActionOnCoresTest, TangledRecordsEndAsRecordAfterRecord)
{
    build(SampleMapOptions(), 1);
    expectAlikeAfter("selecting", [](MapDocument& edited) { selectBox(edited, 100, 100, 130, 120, 7); });
    expectAlikeThroughUndoAndRedo(addTangledRecords);
}

TEST_F(ActionOnCoresTest, AnActionThatAlsoMovesAHouseExitEndsAsRecordAfterRecord)
{
    // The exit makes a tile where there was none, which the record after it
    // then replaces.
    const Position exit(95, 95, 7);
    build(SampleMapOptions(), 1);
    expectAlikeThroughUndoAndRedo([&exit](Map& map, Action& action) {
        addTangledRecords(map, action);
        const uint32_t houseId = map.houses().begin()->first;
        action.addHouseExit(HouseExitChange{houseId, exit});
        action.addTile(rockedCopy(map, exit));
    });
}

// A map large enough for its whole-map actions to take the cores as they
// stand.
TEST_F(ActionOnCoresTest, WholeMapEditsEndAsRecordAfterRecord)
{
    SampleMapOptions large;
    large.width = 200;
    large.height = 140;
    large.floors = 1;
    build(large, Action::leastRecordsOnCores());
    ASSERT_GT(map().getTileCount(), Action::leastRecordsOnCores());
    expectAlikeAfter("select all", [](MapDocument& edited) { selectBox(edited, 0, 0, 400, 400, 7); });
    ASSERT_GE(selection().size(), Action::leastRecordsOnCores());
    expectAlikeAfter("the selection's undo", [](MapDocument& edited) { edited.getActionQueue().undo(); });
    // Selected by workers, one action each, undone on the cores.
    settings().setInteger(SettingId::WORKER_THREADS, 3);
    settings().setInteger(SettingId::SELECTION_TYPE, 1);
    expectAlikeAfter("select all by workers", [](MapDocument& edited) { selectBox(edited, 0, 0, 400, 400, 7); });
    ASSERT_GT(history().getBatch(history().getCurrentIndex() - 1).size(), 1u);
    expectAlikeAfter("the workers' undo", [](MapDocument& edited) { edited.getActionQueue().undo(); });
    expectAlikeAfter("the workers' redo", [](MapDocument& edited) { edited.getActionQueue().redo(); });
    expectAlikeAfter("copy", [](MapDocument& edited) { edited.getCopyBuffer().copy(edited, 7); });
    expectAlikeAfter("paste", [](MapDocument& edited) {
        pasteCopyBuffer(edited, edited.getCopyBuffer(), Position(106, 103, 7));
    });
    expectAlikeAfter("the paste's undo", [](MapDocument& edited) { edited.getActionQueue().undo(); });
    expectAlikeAfter("the paste's redo", [](MapDocument& edited) { edited.getActionQueue().redo(); });
    expectAlikeAfter("borderize", [](MapDocument& edited) { edited.borderizeSelection(); });
    expectAlikeAfter("the borderize's undo", [](MapDocument& edited) { edited.getActionQueue().undo(); });
    expectAlikeAfter("move", [](MapDocument& edited) { edited.moveSelection(Position(-5, -2, 0)); });
    expectAlikeAfter("the move's undo", [](MapDocument& edited) { edited.getActionQueue().undo(); });
    expectAlikeAfter("the move's redo", [](MapDocument& edited) { edited.getActionQueue().redo(); });
    expectAlikeAfter("undo to the start", [](MapDocument& edited) {
        while (edited.getActionQueue().canUndo()) {
            edited.getActionQueue().undo();
        }
    });
}

} // namespace
