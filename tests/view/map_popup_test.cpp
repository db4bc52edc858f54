// The map's context menu: which entries it offers for a selection, and what
// its rotate, cut, copy and paste commands do to the document().
#include "view/core/map_popup_commands.h"
#include "view/core/map_popup_entries.h"

#include "editing/action_queue.h"
#include "editing/batch_action.h"
#include "editing/carpet_brush.h"
#include "editing/copy_buffer.h"
#include "editing/door_brush.h"
#include "editing/ground_brush.h"
#include "editing/item_brushes.h"
#include "editing/map_document.h"
#include "editing/table_brush.h"
#include "editing/wall_alignment.h"
#include "editing/wall_brush.h"
#include "model/creature.h"
#include "model/item.h"
#include "model/loaded_release.h"
#include "model/map.h"
#include "model/spawn.h"
#include "model/teleport.h"
#include "model/tile.h"
#include "shell/core/workbench.h"
#include "support/scoped_item_types.h"
#include "support/scoped_settings.h"
#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace Id {
// The constructor registers an item type under each of these ids, so a new id used with place
// needs its own registration there as well.
constexpr uint16_t ground = 100;
constexpr uint16_t rotatable = 101;
constexpr uint16_t rotated = 102;
constexpr uint16_t teleport = 103;
constexpr uint16_t openDoor = 104;
constexpr uint16_t closedDoor = 105;
constexpr uint16_t table = 106;
constexpr uint16_t carpet = 107;
constexpr uint16_t wall = 108;
constexpr uint16_t hiddenGround = 109;
} // namespace Id

// Links a small set of item types to brushes the fixture itself owns, so the menus depend on what
// is set up here and not on loaded client data. The item brush table and the loaded release are
// reached through free functions and outlive a test, which is why the destructor has to put both
// back.
class MapPopup : public ::testing::Test {
protected:
    static constexpr int SAMPLE_RELEASE = 20;

    MapPopup()
    {
        settings().setInteger(SettingId::DEFAULT_CLIENT_VERSION, SAMPLE_RELEASE);
        setLoadedClientReleaseId(SAMPLE_RELEASE);
        documentOwner = std::make_unique<MapDocument>(copyBuffer);
        // Both grounds get a brush, but the loop at the end of this constructor makes groundBrush
        // visible and leaves hiddenGroundBrush out. That is how one test gets a ground with a
        // brush for which SELECT_GROUND must not appear.
        for (const auto& [id, brush] : {std::pair{Id::ground, &groundBrush}, {Id::hiddenGround, &hiddenGroundBrush}}) {
            ItemType& ground = types.add(id);
            ground.group = ItemGroup::Ground;
            itemBrushes().rolesOf(id).ground = brush;
        }
        ItemType& rotatable = types.add(Id::rotatable);
        rotatable.rotatable = true;
        rotatable.rotateTo = Id::rotated;
        types.add(Id::rotated);
        types.add(Id::teleport, ItemKind::Teleport);
        // The two doors share wall brush, door brush, alignment and door type and differ only in
        // id and isOpenDoor. That makes each the counterpart of the other when a door is switched.
        for (const uint16_t id : {Id::openDoor, Id::closedDoor}) {
            ItemType& door = types.add(id, ItemKind::Door);
            door.isWall = door.isBrushDoor = true;
            door.isOpenDoor = id == Id::openDoor;
            itemBrushes().rolesOf(id).wall = &wallBrush;
            itemBrushes().rolesOf(id).door = &doorBrush;
            door.borderAlignment = WallAlignment::horizontal;
            wallBrush.doors[WallAlignment::horizontal].push_back({DoorType::normal, id});
        }
        ItemType& wall = types.add(Id::wall);
        wall.isWall = true;
        itemBrushes().rolesOf(Id::wall).wall = &wallBrush;
        ItemType& table = types.add(Id::table);
        table.isTable = true;
        itemBrushes().rolesOf(Id::table).table = &tableBrush;
        ItemType& carpet = types.add(Id::carpet);
        carpet.isCarpet = true;
        itemBrushes().rolesOf(Id::carpet).carpet = &carpetBrush;
        for (Brush* brush : std::initializer_list<Brush*>{&groundBrush, &wallBrush, &tableBrush, &carpetBrush}) {
            brush->setVisible(true);
        }
    }

    // A tile of ground with the items on it; the selected ones are selected.
    Tile* place(int x, std::initializer_list<uint16_t> items, std::initializer_list<uint16_t> selected = {},
                uint16_t ground = Id::ground)
    {
        // Tiles lie on row 10 of floor 7 and differ only in x. Using an x twice in one test
        // returns the same tile and adds the new items to it.
        Tile* tile = document().getMap().getOrCreateTile(x, 10, 7);
        // A ground id of 0 leaves the tile without ground, as the case with only a spawn in a
        // house needs.
        if (ground) {
            tile->addItem(Item::create(ground));
        }
        for (const uint16_t id : items) {
            tile->addItem(Item::create(id));
        }
        // Matching goes by id, so two items with the same listed id would both be selected. The
        // ground is kept apart from tile->items, so listing its id would select nothing.
        for (Item* item : tile->items) {
            if (std::find(selected.begin(), selected.end(), item->getId()) != selected.end()) {
                item->select();
            }
        }
        tile->update();
        return tile;
    }

    ~MapPopup() override
    {
        // The document goes first, while the brush links and the release it was built under are
        // still in place. The links must be restored in this body because the brushes they point
        // to are destroyed right after it.
        documentOwner.reset();
        itemBrushes() = savedLinks;
        setLoadedClientReleaseId(0);
    }

    MapDocument& document() { return *documentOwner; }

    // The editor's parts a command reaches, in the mode it is in now.
    static MapPopupTargets targets()
    {
        // The edit mode is read at the moment of the call, so a test that switches modes has to
        // call targets() again and not keep an earlier result.
        Workbench& bench = workbench();
        return {bench.maps(), bench.palettes(), bench.brush().getEditMode()};
    }

    static std::vector<int> ids(const std::vector<MapPopupEntry>& entries)
    {
        std::vector<int> result;
        for (const MapPopupEntry& entry : entries) {
            result.push_back(entry.id);
        }
        return result;
    }

    // Members are initialised in this order before the constructor body runs, so savedLinks copies
    // the brush table before the body adds any links. Destruction runs backwards, so the brushes
    // go before the item types and settings.
    ScopedDefaultSettings settings_;
    ScopedScriptedFrontEnd frontEnd_;
    ScopedItemTypes types;
    // The links this fixture makes to its own brushes go when it ends.
    const ItemBrushTable savedLinks = itemBrushes();
    GroundBrush groundBrush;
    GroundBrush hiddenGroundBrush;
    WallBrush wallBrush;
    DoorBrush doorBrush{DoorType::normal};
    TableBrush tableBrush;
    CarpetBrush carpetBrush;
    // Declared ahead of documentOwner because the document is constructed with it and fills it on
    // COPY; it must outlive the document.
    CopyBuffer copyBuffer;
    std::unique_ptr<MapDocument> documentOwner;
};

// Separators come out of ids() as entries with this id, so the expected lists can show where the
// menu is divided.
constexpr int SEPARATOR = 0;
using namespace MapPopupId;

} // namespace

TEST_F(MapPopup, WithoutOneSelectedTileOnlyTheClipboardEntriesAppear)
{
    // The second argument tells whether there is something to paste. It changes only whether PASTE
    // is enabled; the entry itself stays in the menu.
    const std::vector<MapPopupEntry> none = mapPopupEntries({}, false);
    EXPECT_EQ(ids(none), (std::vector<int>{CUT, COPY, PASTE, DELETE_SELECTION}));
    for (const MapPopupEntry& entry : none) {
        EXPECT_FALSE(entry.enabled) << entry.label;
    }
    EXPECT_EQ(none[0].label, "&Cut\tCTRL+X");
    EXPECT_EQ(none[3].help, "Removes all seleceted items");
    EXPECT_TRUE(mapPopupEntries({}, true)[2].enabled);
    // Two selected tiles: the menu ends after Delete, the clipboard enabled.
    const std::vector<MapPopupEntry> two = mapPopupEntries({place(1, {}), place(2, {})}, false);
    // The tiles passed in count as the selection, even though no item on them is selected. PASTE
    // at index 2 stays disabled because the second argument is still false.
    EXPECT_EQ(ids(two), (std::vector<int>{CUT, COPY, PASTE, DELETE_SELECTION}));
    EXPECT_TRUE(two[0].enabled);
    EXPECT_FALSE(two[2].enabled);
}

TEST_F(MapPopup, OneSelectedTileOffersTheCommandsForTheThingsOnIt)
{
    // Built ahead of the table so that its destination can be set. The teleport in the table keeps
    // its initial destination and must therefore get no GOTO_DESTINATION.
    Tile* teleportHome = place(9, {Id::teleport}, {Id::teleport});
    static_cast<Teleport*>(teleportHome->items[0])->setDestination(5, 6, 7);
    // With no ground and no items there is nothing to show properties for, so this menu ends at
    // SELECT_HOUSE without a closing separator.
    Tile* withHouse = place(10, {}, {}, 0);
    withHouse->spawn = std::make_unique<Spawn>(3);
    withHouse->houseId = 4;
    Tile* creatureInHouse = place(11, {});
    creatureInHouse->creature = std::make_unique<Creature>("rat");
    creatureInHouse->houseId = 4;
    const std::vector<int> afterClipboard = {CUT, COPY, PASTE, DELETE_SELECTION, SEPARATOR};
    // The tiles are all created while this array is initialised, before the first menu is checked,
    // so each case needs an x of its own. The case with two selected items shows that ROTATE_ITEM
    // depends on a single selected item: the rotatable one is there, yet the entry is missing.
    const struct {
        const char* what;
        Tile* tile;
        std::vector<int> entries;
    } cases[] = {
        {"a rotatable item, no door", place(1, {Id::rotatable}, {Id::rotatable}),
         {ROTATE_ITEM, SEPARATOR, SELECT_RAW, SELECT_GROUND, SEPARATOR, PROPERTIES}},
        {"a teleport to 0:0:0", place(2, {Id::teleport}, {Id::teleport}), {SELECT_RAW, SELECT_GROUND, SEPARATOR, PROPERTIES}},
        {"a teleport with a destination", teleportHome,
         {GOTO_DESTINATION, SEPARATOR, SELECT_RAW, SELECT_GROUND, SEPARATOR, PROPERTIES}},
        {"an open door of a wall", place(3, {Id::openDoor}, {Id::openDoor}),
         {SWITCH_DOOR, SEPARATOR, SELECT_RAW, SELECT_WALL, SELECT_DOOR, SELECT_GROUND, SEPARATOR, PROPERTIES}},
        {"a table and a carpet, nothing selected", place(4, {Id::carpet, Id::table}),
         {SELECT_RAW, SELECT_CARPET, SELECT_TABLE, SELECT_GROUND, SEPARATOR, PROPERTIES}},
        {"two selected items", place(5, {Id::rotatable, Id::wall}, {Id::rotatable, Id::wall}),
         {SELECT_RAW, SELECT_WALL, SELECT_GROUND, SEPARATOR, PROPERTIES}},
        {"a ground whose brush no palette shows", place(6, {}, {}, Id::hiddenGround), {SELECT_RAW, SEPARATOR, PROPERTIES}},
        {"only a spawn in a house", withHouse, {SELECT_RAW, SELECT_HOUSE}},
        {"a creature in a house", creatureInHouse, {SELECT_CREATURE, SELECT_RAW, SELECT_GROUND, SELECT_HOUSE, SEPARATOR, PROPERTIES}},
    };
    for (const auto& c : cases) {
        std::vector<int> expected = afterClipboard;
        expected.insert(expected.end(), c.entries.begin(), c.entries.end());
        EXPECT_EQ(ids(mapPopupEntries({c.tile}, false)), expected) << c.what;
    }
}

TEST_F(MapPopup, ADoorEntrySaysWhatItWillDo)
{
    // Indices 0 to 3 are the clipboard entries and 4 is the separator, so index 5 is the first
    // entry specific to the tile, here SWITCH_DOOR.
    const std::vector<MapPopupEntry> open = mapPopupEntries({place(1, {Id::openDoor}, {Id::openDoor})}, false);
    EXPECT_EQ(open[5].label, "&Close door");
    EXPECT_EQ(open[5].help, "Close this door");
    const std::vector<MapPopupEntry> closed = mapPopupEntries({place(2, {Id::closedDoor}, {Id::closedDoor})}, false);
    EXPECT_EQ(closed[5].label, "&Open door");
}

TEST_F(MapPopup, RotatingAndSwitchingADoorAreOneUndoableStepEach)
{
    const struct {
        uint16_t before;
        int command;
        ActionKind kind;
        uint16_t after;
    } cases[] = {
        {Id::rotatable, ROTATE_ITEM, ActionKind::rotateItem, Id::rotated},
        {Id::openDoor, SWITCH_DOOR, ActionKind::switchDoor, Id::closedDoor},
        {Id::closedDoor, SWITCH_DOOR, ActionKind::switchDoor, Id::openDoor},
    };
    int x = 0;
    for (const auto& c : cases) {
        // Each case moves one tile further, so the item put back by the previous undo does not
        // share a tile with the next one.
        const Position where(++x, 10, 7);
        Tile* tile = place(x, {c.before});
        Selection& selection = document().getSelection();
        // Drops what the previous case left selected; the command must find exactly one selected
        // item.
        selection.clear();
        selection.start();
        selection.addItem(tile, tile->items[0]);
        selection.finish();
        ActionQueue& history = document().getActionQueue();
        // Read after the selection is finished, so steps recorded by selecting are not counted.
        // The command's batch then has the index steps, the old size.
        const size_t steps = history.size();
        runMapPopupCommand(document(), c.command, 7, Position(0, 0, 7), targets());
        ASSERT_EQ(history.size(), steps + 1) << c.before;
        EXPECT_EQ(history.getBatch(steps).getKind(), c.kind) << c.before;
        // The tile is looked up in the map again, as the command and the undo may put another tile
        // object in place of the one place returned.
        EXPECT_EQ(document().getMap().getTile(where)->items[0]->getId(), c.after) << c.before;
        history.undo();
        EXPECT_EQ(document().getMap().getTile(where)->items[0]->getId(), c.before) << c.before;
    }
}

TEST_F(MapPopup, CopyAndCutNeedSelectionModeAndPastePlacesAtTheOpenedTileInAnyMode)
{
    Tile* tile = place(1, {Id::table});
    Selection& selection = document().getSelection();
    selection.start();
    selection.addTile(tile);
    selection.finish();
    // Drawing mode has to be set before targets() is called below, since the mode travels to the
    // command in that value.
    workbench().brush().switchToDrawingMode();
    runMapPopupCommand(document(), COPY, 7, Position(0, 0, 7), targets());
    runMapPopupCommand(document(), CUT, 7, Position(0, 0, 7), targets());
    // The empty buffer shows that neither command copied, and the selection that is still there
    // shows that CUT removed nothing.
    EXPECT_EQ(copyBuffer.getTiles().getTileCount(), 0u);
    EXPECT_FALSE(selection.empty());
    workbench().brush().switchToSelectionMode();
    runMapPopupCommand(document(), COPY, 7, Position(0, 0, 7), targets());
    ASSERT_EQ(copyBuffer.getTiles().getTileCount(), 1u);
    // Back in drawing mode, so the paste that follows proves that PASTE does not look at the mode,
    // unlike COPY and CUT.
    workbench().brush().switchToDrawingMode();
    // The tile was copied from (1, 10, 7); the position passed here decides where it lands.
    runMapPopupCommand(document(), PASTE, 7, Position(40, 20, 7), targets());
    const Tile* pasted = document().getMap().getTile(Position(40, 20, 7));
    ASSERT_NE(pasted, nullptr);
    ASSERT_EQ(pasted->items.size(), 1u);
    EXPECT_EQ(pasted->items[0]->getId(), Id::table);
    // The workbench is not owned by the fixture, so its mode has to be set back by hand for the
    // tests that run later.
    workbench().brush().switchToSelectionMode();
}
