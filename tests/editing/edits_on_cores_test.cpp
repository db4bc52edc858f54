// Whole-map edits spread over several workers give exactly what one worker
// gives, and the re-bordering of rings what a tile-by-tile loop gives: the
// same tiles and items, the same selection, the same records in the same
// order, the same random choices and the same map after an undo. The field
// is large enough to be cut into several slices and holds walls, tables and
// carpets whose alignment picks items by chance.
#include "editing_fixture.h"
#include "test_materials.h"

#include "editing/action.h"
#include "editing/action_queue.h"
#include "editing/batch_action.h"
#include "editing/changeable_squares.h"
#include "editing/copy_buffer.h"
#include "editing/distinct_in_order.h"
#include "editing/material_catalog.h"
#include "editing/ring_reborder.h"
#include "model/item.h"
#include "model/item_type.h"
#include "model/random.h"
#include "model/settings.h"
#include "model/tile_iterator.h"
#include "model/work_on_cores.h"
#include "model/xml_helpers.h"

#include <libxml/parser.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr uint16_t grass = 10;
constexpr uint16_t sand = 11;
// Bordered even towards no ground.
constexpr uint16_t mud = 12;
constexpr uint16_t firstBorder = 201;
constexpr uint16_t lastBorder = 212;
// Walls: pole 400/401, horizontal 402/403, vertical 404/405, corner 406/407.
constexpr uint16_t wallPole = 400;
constexpr uint16_t lastWall = 407;
// Tables: every alignment has two items.
constexpr uint16_t firstTable = 300;
constexpr uint16_t tableAlone = 312;
constexpr uint16_t lastTable = 313;
// Carpets: centre 500/501, n 502/503, s 504/505, e 506/507, w 508/509.
constexpr uint16_t carpetCentre = 500;
constexpr uint16_t lastCarpet = 509;

constexpr int side = 100;
constexpr uint32_t seed = 77;
// More workers than slices a thousand tiles long fit in a small field.
constexpr size_t manyWorkers = 7;

const char* const materials = R"(
  <brush name="mud" type="ground" z-order="3"><item id="12" chance="1"/><border align="outer" to="none" id="1"/></brush>
  <brush name="stone" type="wall">
    <wall type="pole"><item id="400" chance="1"/><item id="401" chance="2"/></wall>
    <wall type="horizontal"><item id="402" chance="1"/><item id="403" chance="2"/></wall>
    <wall type="vertical"><item id="404" chance="1"/><item id="405" chance="2"/></wall>
    <wall type="corner"><item id="406" chance="1"/><item id="407" chance="2"/></wall>
  </brush>
  <brush name="desk" type="table">
    <table align="north"><item id="300" chance="1"/><item id="301" chance="1"/></table>
    <table align="south"><item id="302" chance="1"/><item id="303" chance="1"/></table>
    <table align="east"><item id="304" chance="1"/><item id="305" chance="1"/></table>
    <table align="west"><item id="306" chance="1"/><item id="307" chance="1"/></table>
    <table align="horizontal"><item id="308" chance="1"/><item id="309" chance="1"/></table>
    <table align="vertical"><item id="310" chance="1"/><item id="311" chance="1"/></table>
    <table align="alone"><item id="312" chance="1"/><item id="313" chance="1"/></table>
  </brush>
  <brush name="rug" type="carpet">
    <carpet align="center"><item id="500" chance="1"/><item id="501" chance="1"/></carpet>
    <carpet align="n"><item id="502" chance="1"/><item id="503" chance="1"/></carpet>
    <carpet align="s"><item id="504" chance="1"/><item id="505" chance="1"/></carpet>
    <carpet align="e"><item id="506" chance="1"/><item id="507" chance="1"/></carpet>
    <carpet align="w"><item id="508" chance="1"/><item id="509" chance="1"/></carpet>
  </brush>)";

using Picture = std::vector<std::string>;

std::string describe(const Tile& tile)
{
    const auto mark = [](const Item& item) { return std::to_string(item.getId()) + (item.isSelected() ? "*" : ""); };
    const Position position = tile.getPosition();
    std::string text = std::to_string(position.x) + "," + std::to_string(position.y) + ":";
    text += tile.ground ? mark(*tile.ground) : "-";
    for (const Item* item : tile.items) {
        text += " " + mark(*item);
    }
    if (tile.creature) {
        text += " creature " + tile.creature->name + (tile.creature->isSelected() ? "*" : "");
    }
    if (tile.spawn) {
        text += " spawn " + std::to_string(tile.spawn->radius) + (tile.spawn->isSelected() ? "*" : "");
    }
    if (tile.houseId != 0 || tile.mapFlags != 0) {
        text += " house " + std::to_string(tile.houseId) + " flags " + std::to_string(tile.mapFlags);
    }
    return text + (tile.isSelected() ? " selected" : "");
}

Picture picture(const BaseMap& map)
{
    Picture tiles;
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        tiles.push_back(describe(*it->tile));
    }
    return tiles;
}

Picture recordsOf(const Action& action)
{
    Picture records;
    for (const ChangeRecord& record : action.getRecords()) {
        records.push_back(record.getTile() ? describe(*record.getTile()) : "no tile");
    }
    return records;
}

// Empty when the lists agree, else where they first part.
std::string firstDifference(const Picture& expected, const Picture& actual)
{
    for (size_t index = 0; index < std::min(expected.size(), actual.size()); ++index) {
        if (expected[index] != actual[index]) {
            return "at " + std::to_string(index) + ": " + expected[index] + " / " + actual[index];
        }
    }
    if (expected.size() != actual.size()) {
        return "sizes " + std::to_string(expected.size()) + " / " + std::to_string(actual.size());
    }
    return "";
}

// What an edit left: the map, the selection, the records of its undo step,
// the generator's next number and the map after the undo.
struct Outcome {
    Picture tiles;
    Picture selected;
    Picture records;
    uint32_t nextNumber = 0;
    Picture undone;
};

void expectSame(const Outcome& expected, const Outcome& actual)
{
    EXPECT_EQ(firstDifference(expected.tiles, actual.tiles), "") << "the map";
    EXPECT_EQ(firstDifference(expected.selected, actual.selected), "") << "the selection";
    EXPECT_EQ(firstDifference(expected.records, actual.records), "") << "the records";
    EXPECT_EQ(expected.nextNumber, actual.nextNumber) << "the random choices";
    EXPECT_EQ(firstDifference(expected.undone, actual.undone), "") << "the map after the undo";
}

uint32_t firstNumberOfSeed()
{
    seedRandom(seed);
    return nextRandom();
}

struct EditCase {
    const char* name;
    std::function<void(MapDocument&, CopyBuffer&)> edit;
    bool merging = false;
    // Whether the edit aligns walls, tables or carpets, drawing numbers.
    bool drawsNumbers = true;
};

void pasteShifted(MapDocument& document, CopyBuffer& buffer)
{
    buffer.copy(document, groundFloor);
    const Position& origin = buffer.getOrigin();
    pasteCopyBuffer(document, buffer, Position(origin.x + 3, origin.y + 2, groundFloor));
}

// A quarter of the selection falls off the map.
void pasteAtTheEdge(MapDocument& document, CopyBuffer& buffer)
{
    buffer.copy(document, groundFloor);
    pasteCopyBuffer(document, buffer, Position(mapMaxCoordinate - 59, mapMaxCoordinate - 70, groundFloor));
}

// Of the selected tiles, in turn: the whole tile, its ground, its top item
// and its creature and spawn.
void selectParts(MapDocument& document)
{
    Selection& selection = document.getSelection();
    const LargeList<Tile*> tiles = selection.getTiles();
    selection.deselectAll();
    selection.start();
    for (size_t index = 0; index < tiles.size(); ++index) {
        const Tile* tile = tiles[index];
        if (index % 4 == 0) {
            selection.addTile(tile);
        } else if (index % 4 == 1 && tile->ground) {
            selection.addItem(tile, tile->ground.get());
        } else if (index % 4 == 2 && !tile->items.empty()) {
            selection.addItem(tile, tile->items.back());
        } else if (index % 4 == 3) {
            if (tile->creature) {
                selection.addCreature(tile);
            }
            if (tile->spawn) {
                selection.addSpawn(tile);
            }
        }
    }
    selection.finish();
}

// Copies without ground are stacked onto the tiles they land on.
void pastePartlySelected(MapDocument& document, CopyBuffer& buffer)
{
    selectParts(document);
    pasteShifted(document, buffer);
}

// The gaps of the pattern filled: the lift empties the box's inside.
void moveTheWholeBox(MapDocument& document, CopyBuffer&)
{
    Selection& selection = document.getSelection();
    selection.start();
    for (int x = 10; x < 90; ++x) {
        for (int y = 5; y < 95; ++y) {
            const Tile* tile = document.getMap().getTile(Position(x, y, groundFloor));
            if (tile && !tile->isSelected()) {
                selection.addTile(tile);
            }
        }
    }
    selection.finish();
    ASSERT_TRUE(document.moveSelection(Position(3, -2, 0)));
}

const EditCase editCases[] = {
    {"paste", pasteShifted},
    {"paste of partly selected tiles", pastePartlySelected},
    {"paste merging", pasteShifted, true},
    {"paste at the edge", pasteAtTheEdge},
    {"borderize", [](MapDocument& document, CopyBuffer&) { document.borderizeSelection(); }, false, false},
    {"move", [](MapDocument& document, CopyBuffer&) { ASSERT_TRUE(document.moveSelection(Position(-3, 2, 0))); }},
    {"move merging",
     [](MapDocument& document, CopyBuffer&) { ASSERT_TRUE(document.moveSelection(Position(2, -3, 0))); }, true},
    {"move of the whole box", moveTheWholeBox},
    {"delete", [](MapDocument& document, CopyBuffer&) { document.deleteSelection(); }},
    {"cut", [](MapDocument& document, CopyBuffer& buffer) { buffer.cut(document, groundFloor); }},
};

class EditsOnCoresTest : public EditingTest {
protected:
    EditsOnCoresTest()
    {
        unloadMaterials();
        const auto addTypes = [this](uint16_t first, uint16_t last) {
            for (uint16_t id = first; id <= last; ++id) {
                itemTypeTable.add(id).id = id;
            }
        };
        for (uint16_t id : {grass, sand, mud}) {
            ItemType& type = itemTypeTable.add(id);
            type.id = id;
            type.group = ItemGroup::Ground;
        }
        addTypes(firstBorder, lastBorder);
        addTypes(wallPole, lastWall);
        addTypes(firstTable, lastTable);
        addTypes(carpetCentre, lastCarpet);
        const std::string text = std::string("<materials>") + fullBorderSet + grassAndSand + materials + "</materials>";
        XmlDocument xml(xmlReadMemory(text.data(), int(text.size()), "materials.xml", nullptr, 0));
        std::vector<std::string> warnings;
        materialCatalog().loadNodes("materials.xml", warnings, xmlDocGetRootElement(xml.get()));
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        // Every ring is re-bordered, however large the selection.
        settings().setInteger(SettingId::BORDERIZE_DRAG_THRESHOLD, side * side * 2);
    }
    ~EditsOnCoresTest() override
    {
        setCoreWorkers(0);
        unloadMaterials();
    }

    // A fresh document holding the field: blocks of sand in grass, holes,
    // lines of walls standing as poles, rows of lone tables and patches of
    // carpet centres, none aligned yet; creatures, spawns and protected
    // house tiles scattered over it.
    void buildField()
    {
        document = std::make_unique<MapDocument>(copyBuffer);
        history().setClock([this] { return clock; });
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < side; ++y) {
                if ((x * 7 + y * 13) % 29 == 0) {
                    continue;
                }
                Tile& tile = *map().getOrCreateTile(x, y, groundFloor);
                tile.addItem(Item::create((x / 6 + y / 5) % 2 ? sand : grass));
                if (y % 10 == 3 && x % 17 != 0) {
                    tile.addItem(Item::create(wallPole));
                } else if (x % 10 == 7 && y % 10 >= 5) {
                    tile.addItem(Item::create(tableAlone));
                } else if (x % 12 >= 1 && x % 12 <= 3 && y % 12 >= 8) {
                    tile.addItem(Item::create(carpetCentre));
                }
                if ((x + y) % 23 == 0) {
                    tile.creature = std::make_unique<Creature>("rat");
                }
                if ((x * 3 + y) % 31 == 0) {
                    tile.spawn = std::make_unique<Spawn>(1 + x % 3);
                }
                if (x % 9 == 0) {
                    tile.houseId = uint32_t(1 + y % 4);
                    tile.mapFlags = TileMapFlag::protectionZone;
                }
                tile.update();
                if (tile.spawn) {
                    map().addSpawn(&tile);
                }
            }
        }
    }

    // Most tiles of a box, with gaps, so the rings run through it.
    void selectPattern()
    {
        selection().start();
        for (int x = 10; x < 90; ++x) {
            for (int y = 5; y < 95; ++y) {
                if ((x + 2 * y) % 5 != 0) {
                    if (const Tile* tile = map().getTile(Position(x, y, groundFloor))) {
                        selection().addTile(tile);
                    }
                }
            }
        }
        selection().finish();
    }

    Outcome run(const EditCase& edit, size_t workers)
    {
        buildField();
        selectPattern();
        settings().setInteger(SettingId::MERGE_PASTE, edit.merging ? 1 : 0);
        settings().setInteger(SettingId::MERGE_MOVE, edit.merging ? 1 : 0);
        setCoreWorkers(workers);
        seedRandom(seed);
        edit.edit(*document, copyBuffer);
        Outcome outcome;
        outcome.nextNumber = nextRandom();
        outcome.tiles = picture(map());
        for (const Tile* tile : selection().getTiles()) {
            outcome.selected.push_back(describe(*tile));
        }
        const BatchAction& step = history().getBatch(history().size() - 1);
        for (const std::unique_ptr<Action>& action : step.getActions()) {
            const Picture records = recordsOf(*action);
            outcome.records.push_back("action of " + std::to_string(records.size()));
            outcome.records.insert(outcome.records.end(), records.begin(), records.end());
        }
        history().undo();
        outcome.undone = picture(map());
        return outcome;
    }

    void expectRoomAndRingOfPaste(const Position& target, bool unselectedCopy, size_t workers)
    {
        buildField();
        selectPattern();
        copyBuffer.copy(*document, groundFloor);
        if (unselectedCopy) {
            // Where the pattern left a gap in the selection.
            Tile& unselected = *copyBuffer.getTiles().getOrCreateTile(Position(10, 5, groundFloor));
            unselected.addItem(Item::create(grass));
            unselected.update();
            ASSERT_FALSE(unselected.isSelected());
        }
        const Position& origin = copyBuffer.getOrigin();
        std::vector<Position> landing;
        for (TileIterator it = copyBuffer.getTiles().begin(), end = copyBuffer.getTiles().end(); !(it == end);
             it.advance()) {
            const Position destination(it->x - origin.x + target.x, it->y - origin.y + target.y, groundFloor);
            if (destination.isValid()) {
                landing.push_back(destination);
            }
        }
        const std::set<Position> landed(landing.begin(), landing.end());
        std::set<Position> met;
        std::vector<Position> room;
        for (const Position& destination : landing) {
            for (const Position& neighbour : neighboursOnMap(destination)) {
                if (!map().getTile(neighbour) && !landed.count(neighbour) && met.insert(neighbour).second) {
                    room.push_back(neighbour);
                }
            }
        }
        setCoreWorkers(workers);
        pasteCopyBuffer(*document, copyBuffer, target);
        const BatchAction& paste = history().getBatch(history().size() - 1);
        ASSERT_EQ(paste.getActions().size(), size_t(3));
        const auto positionsRecorded = [&paste](size_t action) {
            std::vector<Position> positions;
            for (const ChangeRecord& record : paste.getActions()[action]->getRecords()) {
                positions.push_back(record.getTile()->getPosition());
            }
            return positions;
        };
        EXPECT_FALSE(room.empty());
        EXPECT_TRUE(positionsRecorded(1) == room);
        std::vector<Position> ring;
        for (const Tile* tile : distinctInOrder(unselectedRingOf(map(), landing))) {
            ring.push_back(tile->getPosition());
        }
        EXPECT_GT(ring.size(), room.size());
        EXPECT_TRUE(positionsRecorded(2) == ring);
    }

    // The field with its tiles in map order, every third one selected.
    std::vector<Tile*> fieldTiles()
    {
        buildField();
        const auto tilesInOrder = [this] {
            std::vector<Tile*> tiles;
            for (TileIterator it = map().begin(), end = map().end(); !(it == end); it.advance()) {
                tiles.push_back(it->tile.get());
            }
            return tiles;
        };
        const std::vector<Tile*> unselected = tilesInOrder();
        selection().start();
        for (size_t index = 0; index < unselected.size(); index += 3) {
            selection().addTile(unselected[index]);
        }
        selection().finish();
        // Selecting placed selected copies.
        return tilesInOrder();
    }
};

TEST_F(EditsOnCoresTest, ManyWorkersEditAsOneDoes)
{
    const uint32_t undrawn = firstNumberOfSeed();
    for (const EditCase& edit : editCases) {
        SCOPED_TRACE(edit.name);
        const Outcome alone = run(edit, 1);
        ASSERT_GE(alone.records.size(), size_t(4000)) << "the edit is large enough for several slices";
        EXPECT_EQ(alone.nextNumber != undrawn, edit.drawsNumbers);
        // Two workers take several slices each.
        for (const size_t workers : {size_t(2), manyWorkers}) {
            SCOPED_TRACE(workers);
            expectSame(alone, run(edit, workers));
        }
    }
}

// A move that would put a column of the selection off the map is refused
// whatever the workers, and leaves the map, the selection and the history
// as they were.
TEST_F(EditsOnCoresTest, MovePartlyOffTheMapIsRefusedOnManyWorkers)
{
    for (const size_t workers : {size_t(1), manyWorkers}) {
        SCOPED_TRACE(workers);
        buildField();
        selectPattern();
        const Picture before = picture(map());
        const LargeList<Tile*> selected = selection().getTiles();
        const size_t steps = history().size();
        setCoreWorkers(workers);
        // The pattern starts at x = 10: only its first column falls off.
        EXPECT_FALSE(document->moveSelection(Position(11, 0, 0)));
        setCoreWorkers(0);
        EXPECT_EQ(history().size(), steps);
        EXPECT_TRUE(selection().getTiles() == selected);
        EXPECT_EQ(firstDifference(before, picture(map())), "");
    }
}

// The buffer of many workers holds what one worker's does: the copies of
// whole tiles and of parts of tiles with their creatures, spawns and zones,
// the same origin and the same counts in the status text.
TEST_F(EditsOnCoresTest, ManyWorkersCopyAsOneDoes)
{
    const auto copied = [this](size_t workers) {
        buildField();
        selectPattern();
        selectParts(*document);
        setCoreWorkers(workers);
        copyBuffer.copy(*document, groundFloor);
        Picture buffer = picture(copyBuffer.getTiles());
        const Position& origin = copyBuffer.getOrigin();
        buffer.push_back(std::to_string(origin.x) + "," + std::to_string(origin.y) + "," + std::to_string(origin.z));
        buffer.push_back(std::to_string(copyBuffer.getTiles().getTileCount()));
        buffer.push_back(frontEnd->statusTexts.back());
        return buffer;
    };
    const Picture alone = copied(1);
    ASSERT_GE(alone.size(), size_t(3000)) << "the selection is large enough for several slices";
    for (const size_t workers : {size_t(2), manyWorkers}) {
        SCOPED_TRACE(workers);
        EXPECT_EQ(firstDifference(alone, copied(workers)), "");
    }
}

// The empty tiles that give a paste's border pass room stand next to the
// pasted tiles where there was no tile and none was pasted, in the order
// first met: the pasted tiles in the buffer's order, the neighbours of each
// in turn. The border pass then takes the unselected ring of the pasted
// tiles as it stands after them, also when a pasted tile is unselected.
TEST_F(EditsOnCoresTest, PasteMakesRoomAndReBordersTheRingInTheOrderMet)
{
    const Position targets[] = {{13, 7, groundFloor}, {mapMaxCoordinate - 59, mapMaxCoordinate - 70, groundFloor}};
    for (const Position& target : targets) {
        for (const bool unselectedCopy : {false, true}) {
            for (const size_t workers : {size_t(1), manyWorkers}) {
                SCOPED_TRACE(std::to_string(target.x) + (unselectedCopy ? " with an unselected copy on " : " on ") +
                             std::to_string(workers));
                expectRoomAndRingOfPaste(target, unselectedCopy, workers);
            }
        }
    }
}

// Tiles added as a list follow those already recorded in the list's order,
// exactly as added one by one, whatever the workers.
TEST_F(EditsOnCoresTest, TilesAddedTogetherAreRecordedAsOneByOne)
{
    const std::vector<Tile*> tiles = fieldTiles();
    const auto copiesOf = [&tiles](size_t begin, size_t end) {
        RecordedTiles copies;
        for (size_t index = begin; index < end; ++index) {
            copies.push_back(tiles[index]->deepCopy());
        }
        return copies;
    };
    const size_t half = tiles.size() / 2;
    std::unique_ptr<Action> expected = history().createAction(ActionKind::paste);
    for (std::unique_ptr<Tile>& copy : copiesOf(0, tiles.size())) {
        expected->addTile(std::move(copy));
    }
    for (const size_t workers : {size_t(1), manyWorkers}) {
        SCOPED_TRACE(workers);
        setCoreWorkers(workers);
        std::unique_ptr<Action> actual = history().createAction(ActionKind::paste);
        actual->addTile(tiles[0]->deepCopy());
        actual->addTiles(copiesOf(1, half));
        actual->addTiles({});
        actual->addTiles(copiesOf(half, tiles.size()));
        EXPECT_EQ(firstDifference(recordsOf(*expected), recordsOf(*actual)), "");
        EXPECT_EQ(expected->memorySize(), actual->memorySize());
    }
    setCoreWorkers(0);
}

TEST_F(EditsOnCoresTest, RingTilesAreReborderedAsOneByOne)
{
    std::vector<Tile*> ring = fieldTiles();
    // Tiles met again later keep the place they were first met at.
    for (size_t index = 0; index < ring.size(); index += 4) {
        ring.push_back(ring[index]);
    }
    std::reverse(ring.begin() + ring.size() / 2, ring.end());
    for (const ReborderWork work : {ReborderWork{true, false}, ReborderWork{true, true}, ReborderWork{false, true}}) {
        SCOPED_TRACE(std::to_string(work.groundBorders) + std::to_string(work.tablesAndCarpets));
        seedRandom(seed);
        std::unique_ptr<Action> expected = history().createAction(ActionKind::moveSelection);
        std::set<const Tile*> done;
        for (const Tile* tile : ring) {
            if (!done.insert(tile).second) {
                continue;
            }
            std::unique_ptr<Tile> copy = tile->deepCopy();
            reborderTile(map(), *copy, work);
            if (tile->ground && tile->ground->isSelected()) {
                copy->selectGround();
            }
            expected->addTile(std::move(copy));
        }
        const uint32_t expectedNumber = nextRandom();

        setCoreWorkers(manyWorkers);
        seedRandom(seed);
        std::unique_ptr<Action> actual = history().createAction(ActionKind::moveSelection);
        recordReborderedTiles(map(), *actual, ring, work);
        EXPECT_EQ(nextRandom(), expectedNumber);
        EXPECT_NE(expectedNumber, firstNumberOfSeed());
        EXPECT_EQ(firstDifference(recordsOf(*expected), recordsOf(*actual)), "");
        setCoreWorkers(0);
    }
}

// What a lift leaves in the box: most tiles hold nothing, some keep their
// ground (bordered towards none), a wall or a carpet (their items were not all selected), one keeps
// its house; outside it, tiles that hold nothing stand next to grounds and
// far from any. The squares around the box come out as the tile-by-tile
// walk re-borders them, less the tiles that come out as they went in.
TEST_F(EditsOnCoresTest, SourceSquaresLeaveOutOnlyTilesTheReworkKeeps)
{
    constexpr int first = 20;
    constexpr int last = 69;
    const auto emptied = [this](int x, int y) {
        Tile* tile = map().getTile(Position(x, y, groundFloor));
        if (!tile) {
            return;
        }
        if (x % 11 == 0 && y % 3 == 0) {
            tile->ground = Item::create(mud);
        } else {
            tile->ground.reset();
        }
        // Walls and carpets stand at the box's edge as well as inside it.
        tile->deleteItemsWhere([&](const Item& item) {
            const bool wall = item.getId() >= wallPole && item.getId() <= lastWall;
            const bool carpet = item.getId() >= carpetCentre && item.getId() <= lastCarpet;
            return !(wall && (x == first || y % 7 == 0)) && !(carpet && x % 2 == 0);
        });
        if (x == 40 && y == 40) {
            tile->houseId = 3;
        }
        tile->update();
    };
    const auto build = [&] {
        buildField();
        for (int x = first; x <= last; ++x) {
            for (int y = first; y <= last; ++y) {
                emptied(x, y);
            }
        }
        // Empty tiles beyond the field: next to it and far from it.
        for (int x = side; x < side + 6; ++x) {
            for (int y = 0; y < 6; ++y) {
                map().getOrCreateTile(x, y, groundFloor)->update();
            }
        }
    };
    // The box and the column of new tiles, row by row, the second half
    // backwards, with the selected tiles among them.
    const auto centresOf = [this] {
        std::vector<TileCell*> centres;
        for (int y = first - 2; y <= last; ++y) {
            for (int x = first; x <= last + 2; ++x) {
                if (TileCell* cell = map().getTileCell(Position(x, y, groundFloor))) {
                    centres.push_back(cell);
                }
            }
        }
        for (int x = side; x < side + 6; x += 2) {
            centres.push_back(map().getTileCell(Position(x, 1, groundFloor)));
        }
        std::reverse(centres.begin() + std::ptrdiff_t(centres.size() / 2), centres.end());
        return centres;
    };
    for (const ReborderWork work : {ReborderWork{true, true}, ReborderWork{false, true}}) {
        for (const size_t workers : {size_t(1), manyWorkers}) {
            SCOPED_TRACE(std::to_string(work.groundBorders) + " on " + std::to_string(workers));
            build();
            selection().start();
            for (int x = first - 1; x <= last + 1; x += 9) {
                selection().addTile(map().getTile(Position(x, first - 1, groundFloor)));
            }
            selection().finish();
            const std::vector<TileCell*> centres = centresOf();

            seedRandom(seed);
            std::vector<std::pair<const Tile*, std::unique_ptr<Tile>>> walked;
            std::set<const Tile*> met;
            for (const TileCell* centre : centres) {
                for (const Position& position : squareOnMap(centre->getPosition())) {
                    const Tile* tile = map().getTile(position);
                    if (tile && !tile->isSelected() && met.insert(tile).second) {
                        std::unique_ptr<Tile> copy = tile->deepCopy();
                        reborderTile(map(), *copy, work);
                        walked.emplace_back(tile, std::move(copy));
                    }
                }
            }
            const uint32_t expectedNumber = nextRandom();
            EXPECT_NE(expectedNumber, firstNumberOfSeed()) << "walls and carpets at the ring are aligned";

            setCoreWorkers(workers);
            seedRandom(seed);
            std::unique_ptr<Action> action = history().createAction(ActionKind::moveSelection);
            recordReborderedTiles(map(), *action, changeableSquaresOf(map(), centres, work), work);
            EXPECT_EQ(nextRandom(), expectedNumber);
            setCoreWorkers(0);

            const Picture records = recordsOf(*action);
            size_t next = 0;
            size_t leftOut = 0;
            size_t keptHoldingNothing = 0;
            for (const auto& [tile, copy] : walked) {
                if (next < records.size() && records[next] == describe(*copy)) {
                    keptHoldingNothing += holdsNothingToRework(*tile) ? 1 : 0;
                    ++next;
                    continue;
                }
                // Left out: it holds nothing and its copy is its twin.
                ++leftOut;
                EXPECT_TRUE(holdsNothingToRework(*tile)) << describe(*tile);
                EXPECT_EQ(describe(*copy), describe(*tile));
                EXPECT_EQ(copy->getStatusFlags(), tile->getStatusFlags()) << describe(*tile);
                EXPECT_EQ(copy->mapFlags, tile->mapFlags);
            }
            EXPECT_EQ(next, records.size()) << "records in the walk's order";
            EXPECT_GT(leftOut, size_t(1000));
            EXPECT_GT(records.size(), size_t(200));
            EXPECT_EQ(keptHoldingNothing > 0, work.groundBorders) << "emptied tiles next to grounds are re-bordered";
        }
    }
}

TEST_F(EditsOnCoresTest, RingPositionsAreReborderedAsOneByOne)
{
    fieldTiles();
    // Every position of the field and a margin off it, the middle twice and
    // in the other direction.
    std::vector<Position> positions;
    for (int x = 0; x < side + 2; ++x) {
        for (int y = 0; y < side + 2; ++y) {
            positions.emplace_back(x, y, groundFloor);
        }
    }
    for (int index = side * side / 2; index-- > side * side / 4;) {
        positions.push_back(positions[size_t(index)]);
    }
    const ReborderWork work{true, true};
    seedRandom(seed);
    std::unique_ptr<Action> expected = history().createAction(ActionKind::deleteSelection);
    std::set<const TileCell*> done;
    for (const Position& position : positions) {
        TileCell* cell = map().getOrCreateTileCellAt(position);
        if (!cell || !done.insert(cell).second) {
            continue;
        }
        std::unique_ptr<Tile> tile = cell->tile ? cell->tile->deepCopy() : Tile::create(cell);
        reborderTile(map(), *tile, work);
        if (cell->tile || tile->size() > 0) {
            expected->addTile(std::move(tile));
        }
    }
    const uint32_t expectedNumber = nextRandom();

    setCoreWorkers(manyWorkers);
    seedRandom(seed);
    std::unique_ptr<Action> actual = history().createAction(ActionKind::deleteSelection);
    recordReborderedPositions(map(), *actual, positions, work);
    EXPECT_EQ(nextRandom(), expectedNumber);
    EXPECT_NE(expectedNumber, firstNumberOfSeed());
    const Picture records = recordsOf(*expected);
    EXPECT_GT(records.size(), size_t(side * side / 2));
    EXPECT_EQ(firstDifference(records, recordsOf(*actual)), "");
}

} // namespace
