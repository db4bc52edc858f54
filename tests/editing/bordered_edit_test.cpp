// Cutting, pasting, moving and deleting with automatic borders: the ring
// around the changed area ends as the border pass would leave the whole map,
// and one undo gives back every item, borders included.
#include "editing_fixture.h"
#include "test_materials.h"

#include "editing/box_selection.h"
#include "editing/copy_buffer.h"
#include "editing/ground_brush.h"
#include "editing/table_brush.h"
#include "editing/material_catalog.h"
#include "model/item.h"
#include "model/item_type.h"
#include "model/settings.h"
#include "model/xml_helpers.h"
#include "sample/sample_map.h"

#include <libxml/parser.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using Ids = std::vector<uint16_t>;
using Picture = std::map<Position, Ids>;

// These ids have to agree with the material texts loaded in the constructor. Both ranges include
// their last id: 201 to 212 are twelve border pieces, 300 to 306 seven counter pieces.
constexpr uint16_t grass = 10;
constexpr uint16_t sand = 11;
constexpr uint16_t firstBorder = 201;
constexpr uint16_t lastBorder = 212;
constexpr uint16_t firstCounter = 300;
constexpr uint16_t lastCounter = 306;
constexpr uint16_t counterAlone = 306;
// Tiles exist for x and y from 0 to 11 only, and the helpers use the result of getTile without a
// check, so test positions must stay inside. Keeping one tile away from the edge leaves room for
// the whole ring.
constexpr int fieldSize = 12;

// Gives each test a small set of materials with known ids, and helpers that paint a field and turn
// it into plain id lists. Tests change the document's map and compare it with a second map painted
// directly in the final state.
class BorderedEditTest : public EditingTest {
protected:
    BorderedEditTest()
    {
        unloadMaterials();
        // The item types must exist before the materials are loaded, because an unknown id gives a
        // warning and the check at the end accepts none. Grass and sand also need the ground group
        // to be taken as ground items.
        for (uint16_t id : {grass, sand}) {
            ItemType& type = itemTypeTable.add(id);
            type.id = id;
            type.group = ItemGroup::Ground;
        }
        for (uint16_t id = firstBorder; id <= lastBorder; ++id) {
            itemTypeTable.add(id).id = id;
        }
        for (uint16_t id = firstCounter; id <= lastCounter; ++id) {
            itemTypeTable.add(id).id = id;
        }
        // The parts are joined under one root element, since an XML document can have only one.
        const std::string materials =
            std::string("<materials>") + fullBorderSet + counterTable + grassAndSand + "</materials>";
        XmlDocument xml(xmlReadMemory(materials.data(), int(materials.size()), "materials.xml", nullptr, 0));
        std::vector<std::string> warnings;
        materialCatalog().loadNodes("materials.xml", warnings, xmlDocGetRootElement(xml.get()));
        // The message after the check is evaluated only when the check fails, so front() isn't
        // called on an empty list.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
    ~BorderedEditTest() override { unloadMaterials(); }

    // A field of grass with the sand positions, every tile bordered.
    static void paintField(BaseMap& target, const std::vector<Position>& sandAt, const std::vector<Position>& bareAt)
    {
        // All ground is laid before the first border, because the border of a tile depends on the
        // ground of its neighbours. Bordering while painting would work from grass that later
        // becomes sand or bare.
        for (int x = 0; x < fieldSize; ++x) {
            for (int y = 0; y < fieldSize; ++y) {
                target.getOrCreateTile(x, y, groundFloor)->ground = Item::create(grass);
            }
        }
        for (const Position& position : sandAt) {
            target.getTile(position)->ground = Item::create(sand);
        }
        for (const Position& position : bareAt) {
            // The tile itself stays and only its ground goes, which is the state a moved or cut
            // tile leaves behind. It shows as 0 in a picture.
            target.getTile(position)->ground.reset();
        }
        for (int x = 0; x < fieldSize; ++x) {
            for (int y = 0; y < fieldSize; ++y) {
                Tile& tile = *target.getTile(Position(x, y, groundFloor));
                GroundBrush::borderizeTile(target, tile);
                // Refreshes what the tile keeps about its items, which the border pass has just
                // changed.
                tile.update();
            }
        }
    }

    // What painting the same field would give.
    static Picture expected(const std::vector<Position>& sandAt, const std::vector<Position>& bareAt)
    {
        BaseMap reference;
        paintField(reference, sandAt, bareAt);
        return picture(reference);
    }

    // Lists the ids of each tile with the ground first, 0 if it has none, and then the items in
    // stack order. A tile that doesn't exist gives an empty list and so differs from a bare one.
    // Selection and item attributes aren't part of the comparison.
    static Picture picture(const BaseMap& source)
    {
        Picture ids;
        for (int x = 0; x < fieldSize; ++x) {
            for (int y = 0; y < fieldSize; ++y) {
                const Tile* tile = source.getTile(Position(x, y, groundFloor));
                // The entry is made even when there is no tile, so any two pictures have the same
                // 144 positions.
                Ids& here = ids[Position(x, y, groundFloor)];
                if (tile) {
                    here.push_back(tile->ground ? tile->ground->getId() : 0);
                    for (const Item* item : tile->items) {
                        here.push_back(item->getId());
                    }
                }
            }
        }
        return ids;
    }

    // Counts border items, not tiles, so a tile carrying two pieces counts twice.
    static int borderCount(const Picture& ids)
    {
        int count = 0;
        for (const auto& [position, stack] : ids) {
            count += int(std::count_if(stack.begin(), stack.end(),
                                       [](uint16_t id) { return id >= firstBorder && id <= lastBorder; }));
        }
        return count;
    }

    // Takes each tile with all that lies on it. Changes to the selection go between start() and
    // finish(), and every position needs an existing tile.
    void selectWhole(std::initializer_list<Position> positions)
    {
        selection().start();
        for (const Position& position : positions) {
            selection().addTile(map().getTile(position));
        }
        selection().finish();
    }

    // Counters at the positions, aligned to each other.
    static void placeCounters(BaseMap& target, const std::vector<Position>& positions)
    {
        // All counters are placed before the first is aligned, as each takes its piece from its
        // neighbours. The update has to come first too: alignTile leaves a tile alone that isn't
        // marked as holding a table.
        for (const Position& position : positions) {
            target.getTile(position)->addItem(Item::create(counterAlone));
            target.getTile(position)->update();
        }
        for (const Position& position : positions) {
            TableBrush::alignTile(*target.getTile(position), target);
        }
    }

    const Position patchA{3, 3, groundFloor};
    const Position patchB{4, 3, groundFloor};
};

TEST_F(BorderedEditTest, MovingAPatchBordersBothRingsAsPaintingWould)
{
    paintField(map(), {patchA, patchB}, {});
    const Picture before = picture(map());
    // The two sand tiles lie in a block of 4 by 3, which leaves 12 - 2 = 10 tiles around them,
    // matching one piece on each. Without borders to begin with, the comparisons below would prove
    // little.
    ASSERT_EQ(borderCount(before), 10) << "the fixture's patch is bordered";
    selectWhole({patchA, patchB});

    // The offset is subtracted: (3, 3) minus (-4, -3) gives (7, 6).
    ASSERT_TRUE(document->moveSelection(Position(-4, -3, 0)));
    const Position movedA(7, 6, groundFloor), movedB(8, 6, groundFloor);
    EXPECT_EQ(picture(map()), expected({movedA, movedB}, {patchA, patchB}));
    // The newest batch is the move itself, so the border changes didn't go into a later batch of
    // their own, and the single undo below must take back both.
    EXPECT_EQ(history().getBatch(history().size() - 1).getKind(), ActionKind::moveSelection);

    history().undo();
    EXPECT_EQ(picture(map()), before);
}

TEST_F(BorderedEditTest, DeletingBordersTheRingAndOneUndoRestoresIt)
{
    paintField(map(), {patchA}, {});
    map().getTile(patchA)->addItem(Item::create(SampleMapItem::coins));
    const Position other(9, 9, groundFloor);
    map().getTile(other)->addItem(Item::create(SampleMapItem::rock));
    const Picture before = picture(map());
    selection().start();
    selection().addTile(map().getTile(patchA));
    // Only the rock is selected here, not its ground. The tile is far from the sand and has no
    // border, so the rock is its first item.
    selection().addItem(map().getTile(other), map().getTile(other)->items[0]);
    selection().finish();

    document->deleteSelection();
    // The three items are the sand, the coins and the rock; the border pieces that change around
    // the hole aren't counted.
    EXPECT_EQ(frontEnd->statusTexts.back(), "Deleted 2 tiles (3 items)");
    EXPECT_EQ(picture(map()), expected({}, {patchA}));

    history().undo();
    EXPECT_EQ(picture(map()), before);
}

TEST_F(BorderedEditTest, CutAndPasteBorderWhereTheyChange)
{
    paintField(map(), {patchA}, {});
    selectWhole({patchA});
    copyBuffer.cut(*document, groundFloor);
    // The cut alone must already close the ring around the bare tile, before anything is pasted.
    EXPECT_EQ(picture(map()), expected({}, {patchA}));

    const Position target(8, 8, groundFloor);
    pasteCopyBuffer(*document, copyBuffer, target);
    EXPECT_EQ(picture(map()), expected({target}, {patchA}));
    EXPECT_TRUE(map().getTile(target)->isSelected());
}

TEST_F(BorderedEditTest, MovingItemsAlignsTablesButLeavesGroundBorders)
{
    // The reference gets the same field, including the sand without its borders, but has its
    // counters placed where the move should leave them. If the move laid ground borders as well,
    // the two pictures would differ.
    BaseMap reference;
    for (BaseMap* field : {static_cast<BaseMap*>(&map()), &reference}) {
        paintField(*field, {}, {});
        // Sand whose border on (4, 8) is missing: only a ground move would lay it.
        field->getTile(Position(5, 8, groundFloor))->ground = Item::create(sand);
    }
    // Three counters in a row; the east one moves two rows down.
    const std::vector<Position> row{{2, 8, groundFloor}, {3, 8, groundFloor}, {4, 8, groundFloor}};
    const std::vector<Position> afterMove{{2, 8, groundFloor}, {3, 8, groundFloor}, {4, 10, groundFloor}};
    placeCounters(map(), row);
    placeCounters(reference, afterMove);
    Tile* end = map().getTile(Position(4, 8, groundFloor));
    selection().start();
    // The counter was added last and is therefore at the back. Selecting it without the ground
    // makes this a move of items only.
    selection().addItem(end, end->items.back());
    selection().finish();

    // Subtracting (0, -2) takes the counter from (4, 8) to (4, 10), out of reach of the other two.
    ASSERT_TRUE(document->moveSelection(Position(0, -2, 0)));
    EXPECT_EQ(picture(map()), picture(reference));
    // Guards against a pass by accident: if alignTile did nothing, both maps would hold unaligned
    // counters and still be equal. The counter at (3, 8) keeps its western neighbour and so can't
    // be the lone piece.
    EXPECT_NE(picture(map())[Position(3, 8, groundFloor)], (Ids{grass, counterAlone})) << "the fixture aligns";
}

// What each setting of moving, pasting and box selection changes.
enum class Effect {
    moveKeepsTheDestinationsItems, // the moved ground tile is merged onto the tile there
    moveBordersBothRings,          // the field ends as painting it would
    pasteBordersTheRing,           // the same for a paste
    boxShiftsOnUpperFloors,        // a box on floor 6 starts one column and row up-left on floor 7
};

// One row sets a single setting to a value and says whether the effect must then show. The first
// field becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct SettingCase {
    const char* what;
    SettingId setting;
    int value;
    Effect effect;
    bool seen;
};

class EditSettingTest : public BorderedEditTest, public ::testing::WithParamInterface<SettingCase> {
protected:
    // Builds the field the effect needs, runs the operation and reports whether the effect showed.
    // The checks inside cover only what must hold under either value of the setting, such as the
    // move succeeding.
    bool effectSeen(Effect effect)
    {
        const Position movedA(7, 6, groundFloor), movedB(8, 6, groundFloor);
        switch (effect) {
        case Effect::moveKeepsTheDestinationsItems:
            paintField(map(), {patchA, patchB}, {});
            map().getTile(movedA)->addItem(Item::create(SampleMapItem::coins));
            selectWhole({patchA, patchB});
            EXPECT_TRUE(document->moveSelection(Position(-4, -3, 0)));
            // Coins lie at the destination before the move. If they are merged they end on top of
            // the sand; otherwise the moved tile replaces them and the last id is another one.
            return picture(map())[movedA].back() == SampleMapItem::coins;
        case Effect::moveBordersBothRings:
            paintField(map(), {patchA, patchB}, {});
            selectWhole({patchA, patchB});
            EXPECT_TRUE(document->moveSelection(Position(-4, -3, 0)));
            return picture(map()) == expected({movedA, movedB}, {patchA, patchB});
        case Effect::pasteBordersTheRing: {
            paintField(map(), {patchA}, {});
            selectWhole({patchA});
            copyBuffer.copy(*document, groundFloor);
            const Position target(8, 8, groundFloor);
            pasteCopyBuffer(*document, copyBuffer, target);
            // The patch was copied and not cut, so sand is expected at both places and no tile is
            // bare.
            return picture(map()) == expected({patchA, target}, {});
        }
        case Effect::boxShiftsOnUpperFloors:
            settings().setInteger(SettingId::SELECTION_TYPE, 2);
            for (const Position& position : {Position(4, 4, 7), Position(5, 5, 7), Position(5, 5, 6)}) {
                placeTile(position);
            }
            selectBox(*document, 5, 5, 5, 5, 6);
            EXPECT_TRUE(map().getTile(Position(5, 5, 6))->isSelected());
            // Exactly one of the two tiles on floor 7 may be selected: (4, 4) if the box shifts,
            // (5, 5) if it doesn't. This rules out a box that takes both or neither.
            EXPECT_NE(map().getTile(Position(4, 4, 7))->isSelected(), map().getTile(Position(5, 5, 7))->isSelected());
            return map().getTile(Position(4, 4, 7))->isSelected();
        }
        return false;
    }
};

TEST_P(EditSettingTest, ChangesWhatTheOperationDoes)
{
    const SettingCase& setting = GetParam();
    // Only this one setting is changed, so the rest must already allow the effect:
    // dragThresholdAbove, for example, needs bordering on drag to be on.
    settings().setInteger(setting.setting, setting.value);
    EXPECT_EQ(effectSeen(setting.effect), setting.seen);
}

// Two tiles move; the threshold counts the selection, which holds them at
// the destination and nothing at the source.
const SettingCase settingCases[] = {
    {"mergeMoveOff", SettingId::MERGE_MOVE, 0, Effect::moveKeepsTheDestinationsItems, false},
    {"mergeMoveOn", SettingId::MERGE_MOVE, 1, Effect::moveKeepsTheDestinationsItems, true},
    {"dragBordersOff", SettingId::BORDERIZE_DRAG, 0, Effect::moveBordersBothRings, false},
    {"dragBordersOn", SettingId::BORDERIZE_DRAG, 1, Effect::moveBordersBothRings, true},
    {"dragThresholdReached", SettingId::BORDERIZE_DRAG_THRESHOLD, 2, Effect::moveBordersBothRings, false},
    {"dragThresholdAbove", SettingId::BORDERIZE_DRAG_THRESHOLD, 3, Effect::moveBordersBothRings, true},
    {"pasteBordersOff", SettingId::BORDERIZE_PASTE, 0, Effect::pasteBordersTheRing, false},
    {"pasteBordersOn", SettingId::BORDERIZE_PASTE, 1, Effect::pasteBordersTheRing, true},
    {"compensatedOff", SettingId::COMPENSATED_SELECT, 0, Effect::boxShiftsOnUpperFloors, false},
    {"compensatedOn", SettingId::COMPENSATED_SELECT, 1, Effect::boxShiftsOnUpperFloors, true},
};

std::string caseName(const ::testing::TestParamInfo<SettingCase>& info) { return info.param.what; }

// The rows come in pairs that expect opposite results, so a setting without influence fails in one
// of the two. With two tiles selected, a threshold of 2 is reached and stops the bordering, while
// 3 isn't and lets it run.
INSTANTIATE_TEST_SUITE_P(MoveAndPasteSettings, EditSettingTest, ::testing::ValuesIn(settingCases), caseName);

} // namespace
