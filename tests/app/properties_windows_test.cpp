// The "Object properties" windows as a user meets them on the sample map:
// a double click on a tile, or the popup menu's Properties, opens the
// window of its spawn, its creature or its item; what OK confirms is on the
// map as one undo step and in the saved files, and Cancel leaves the map as
// it was, also after items were added to and removed from a container.
#include "editor_session.h"

#include "editing/map_document.h"
#include "editing/selection.h"
#include "files/map_open_file.h"
#include "gui/container_item_button.h"
#include "gui/core/container_slots.h"
#include "gui/find_dialog.h"
#include "gui/properties_window.h"
#include "model/container.h"
#include "model/creature.h"
#include "model/door.h"
#include "model/house.h"
#include "model/item.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/spawn.h"
#include "model/teleport.h"
#include "model/tile.h"
#include "sample/sample_items.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_menu_bar.h"
#include "editing/item_brushes.h"
#include "editing/brush.h"
#include "view/core/map_popup_entries.h"
#include "view/map_canvas.h"
#include "view/map_popup_menu.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"

#include <wx/dialog.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

using namespace MenuAction;

namespace {

// The ids handed to the answerer's press for the two buttons that end a properties window.
constexpr int OK = 5100;
constexpr int CANCEL = 5101;
// A test's own step inside a dialog, done as a press is (see doInDialog).
constexpr int STEP_ID = 7990;

// Gives each test its own editor with the sample map open. The tests work in row 3 of floor 7:
// place builds a tile, fillNext queues the answer, doubleClick or chooseProperties opens the
// window, and savedMap reads back what was stored. The answer must be queued before the window is
// opened, since the window is worked while the opening call is still running.
class PropertiesWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = editor.sampleMap("sample.otbm");
        editor.start({path});
        ASSERT_NE(tab(), nullptr);
        // The double click has to meet the editor in selection mode, not with a brush in hand.
        workbench().brush().switchToSelectionMode();
        // Tile (x, y) of floor 7 lies at pixels x * 32 to x * 32 + 31.
        tab()->scrollTo(0, 0, false);
        EditorSession::settle();
    }

    MapTab* tab() const { return dynamic_cast<MapTab*>(editor.tabs().getCurrentTab()); }
    MapCanvas& canvas() const { return *tab()->getCanvas(); }
    MapDocument& document() const { return *tab()->getDocument(); }
    Map& map() const { return document().getMap(); }
    // Dereferences without a check, so the tile must exist; the tests call place for it first.
    Tile& tileAt(int x) const { return *map().getTile(Position(x, 3, 7)); }

    // A grass tile at (x, 3, 7) with the item on it, as a brush leaves it.
    Item& place(int x, const char* item)
    {
        // Works on the map directly, past the undo queue, which lets the tests count only the
        // steps their windows add. With a null item the tile has nothing but its grass. After a
        // window has closed, the tests fetch the item again through tileAt and do not go on with
        // the returned reference.
        Tile* tile = map().getOrCreateTile(Position(x, 3, 7));
        tile->addItem(Item::create(sampleServerId("grass")));
        if (item) {
            tile->addItem(Item::create(sampleServerId(item)));
        }
        tile->update();
        return *tile->items.back();
    }

    void doubleClick(int x)
    {
        wxMouseEvent event(wxEVT_LEFT_DCLICK);
        event.SetEventObject(&canvas());
        // The middle of the tile: for x = 3 this is pixel (112, 112), which is right only while
        // the view is scrolled to the map's origin as SetUp leaves it.
        event.SetPosition(wxPoint(x * 32 + 16, 3 * 32 + 16));
        canvas().GetEventHandler()->ProcessEvent(event);
        EditorSession::settle();
    }

    // The popup menu's Properties for the tile, selected alone.
    void chooseProperties(int x)
    {
        // The changes to the selection stand between start and finish, and clear drops what was
        // selected before, so the menu is built for this one tile.
        Selection& selection = document().getSelection();
        selection.start();
        selection.clear();
        selection.addTile(map().getTile(Position(x, 3, 7)));
        selection.finish();
        // The menu's entries depend on the selection, so it is rebuilt before the entry is looked
        // for. The command then goes to the canvas as a click on the entry would send it.
        canvas().popupMenu().update();
        ASSERT_NE(canvas().popupMenu().FindItem(MapPopupId::PROPERTIES), nullptr);
        wxCommandEvent event(wxEVT_MENU, MapPopupId::PROPERTIES);
        canvas().GetEventHandler()->ProcessEvent(event);
        EditorSession::settle();
    }

    // The next "Object properties" window gets the values typed into its
    // fields and then the button.
    void fillNext(std::vector<std::pair<const char*, std::string>> values, int button = OK)
    {
        // Values and button are copied because the filler runs after fillNext has returned. The
        // names are kept as bare pointers, so they have to be string literals or live as long as
        // the test.
        editor.dialogs.fillers.push_back([this, values, button](DialogAnswerer& answerer, wxDialog& dialog) {
            if (!dynamic_cast<PropertiesWindow*>(&dialog)) {
                return false;
            }
            // Noted before the button is pressed, so the tests can check which windows came and in
            // which order.
            opened.push_back(dialog.GetTitle().utf8_string() + ": " + boxTitle(dialog));
            for (const auto& [name, text] : values) {
                wxWindow* control = dialog.FindWindow(name);
                if (auto* spin = dynamic_cast<wxSpinCtrl*>(control)) {
                    // The text overload of SetValue hands the digits over as typed. That lets a
                    // test enter a number too long for an int.
                    spin->SetValue(wxString::FromUTF8(text));
                } else if (auto* field = dynamic_cast<wxTextCtrl*>(control)) {
                    field->SetValue(wxString::FromUTF8(text));
                } else {
                    // An unknown field name fails the test, but the button is still pressed below,
                    // so the modal window does not stay open and block the run.
                    ADD_FAILURE() << "no field " << name;
                }
            }
            answerer.press(dialog, button);
            return true;
        });
    }

    std::unique_ptr<Map> savedMap()
    {
        // Saves over the opened file and loads it into a second Map, so what the tests read there
        // has gone through the file and shares nothing with the map in the editor.
        editor.choose(SAVE);
        EXPECT_FALSE(map().hasChanged());
        auto saved = std::make_unique<Map>();
        EXPECT_TRUE(openMapFile(*saved, path, false)) << saved->getError();
        return saved;
    }

    static const Item* savedItem(const Map& saved, int x)
    {
        const Tile* tile = saved.getTile(Position(x, 3, 7));
        // The topmost item, or null when the tile is missing or has no items. It belongs to the
        // saved map, which the caller must keep alive while using it.
        return tile && !tile->items.empty() ? tile->items.back() : nullptr;
    }

    // The title of the window's outer box.
    static std::string boxTitle(wxWindow& window)
    {
        // Looks at direct children only and takes the first box, so boxes nested deeper do not
        // count. Without one the title is empty.
        for (wxWindow* child : window.GetChildren()) {
            if (auto* box = dynamic_cast<wxStaticBox*>(child)) {
                return box->GetLabel().utf8_string();
            }
        }
        return {};
    }

    EditorSession editor;
    std::string path;
    // Each window fillNext filled: its title and its box's.
    std::vector<std::string> opened;
};

// A step of the test inside an open dialog, done once the answerer's turn
// is over, as a press of a button is: a window it opens is answered.
void doInDialog(DialogAnswerer& answerer, wxDialog& dialog, std::function<void()> step)
{
    // A dialog may get several steps in turn under the same id. wxWidgets tries the handler bound
    // last first, and as it does not skip the event, the earlier steps are not run again. The step
    // is copied, since it runs after the filler has returned.
    dialog.Bind(wxEVT_BUTTON, [step](wxCommandEvent&) { step(); }, STEP_ID);
    answerer.press(dialog, STEP_ID);
}

std::vector<ContainerItemButton*> slotsOf(wxWindow& window)
{
    std::vector<ContainerItemButton*> slots;
    // Depth first in child order, so the index in the result serves as the slot's number. The
    // pointers are good only while the window and its buttons exist.
    for (wxWindow* child : window.GetChildren()) {
        if (auto* slot = dynamic_cast<ContainerItemButton*>(child)) {
            slots.push_back(slot);
        }
        const std::vector<ContainerItemButton*> inner = slotsOf(*child);
        slots.insert(slots.end(), inner.begin(), inner.end());
    }
    return slots;
}

std::vector<uint16_t> contentIds(const Item& item)
{
    std::vector<uint16_t> ids;
    // The cast to a reference throws for an item that is no container. The ids keep the order of
    // the contents, so comparing them checks the places as well.
    for (const auto& held : dynamic_cast<const Container&>(item).getContents()) {
        ids.push_back(held->getId());
    }
    return ids;
}

} // namespace

TEST_F(PropertiesWindows, ADoubleClickedItemsActionIdIsOneUndoStepAndReachesTheFile)
{
    place(3, "torch");
    // Counted after the tile is placed, so the difference is what the window alone added.
    const size_t steps = document().getActionQueue().size();
    fillNext({{"actionId", "4321"}});
    doubleClick(3);
    ASSERT_TRUE(editor.dialogs.fillers.empty());
    EXPECT_EQ(opened, (std::vector<std::string>{"Object properties: Item Properties"}));
    EXPECT_EQ(tileAt(3).items.back()->getActionId(), 4321);
    EXPECT_EQ(document().getActionQueue().size(), steps + 1);
    EXPECT_TRUE(map().hasChanged());

    const std::unique_ptr<Map> saved = savedMap();
    ASSERT_NE(savedItem(*saved, 3), nullptr);
    EXPECT_EQ(savedItem(*saved, 3)->getActionId(), 4321);

    editor.choose(UNDO);
    EXPECT_EQ(tileAt(3).items.back()->getActionId(), 0);
    // The batch stays in the queue after Undo. Its index is the old size: with 2 batches before,
    // the new one is number 2 and the size becomes 3.
    EXPECT_EQ(document().getActionQueue().getBatch(steps).getKind(), ActionKind::changeProperties);
}

TEST_F(PropertiesWindows, ARefusedIdKeepsTheWindowOpenAndCancelChangesNothing)
{
    place(3, "torch");
    const size_t steps = document().getActionQueue().size();
    // Placing the torch may have marked the map as changed; cleared here, the flag at the end
    // speaks of the window alone.
    map().clearChanged();
    // 99 is no action id: the error, the window stays; then its close box,
    // which cancels.
    fillNext({{"actionId", "99"}});
    // This answers the error message. The first filler's OK is refused, the same window stays
    // open, and the second filler finds it there and closes it.
    editor.dialogs.answers = {DIALOG_OK};
    editor.dialogs.fillers.push_back([](DialogAnswerer& answerer, wxDialog& dialog) {
        if (!dynamic_cast<PropertiesWindow*>(&dialog)) {
            return false;
        }
        doInDialog(answerer, dialog, [&dialog] { dialog.Close(); });
        return true;
    });
    doubleClick(3);
    ASSERT_TRUE(editor.dialogs.fillers.empty());
    ASSERT_EQ(editor.dialogs.shown.size(), 1u);
    EXPECT_EQ(editor.dialogs.shown[0].title, "Error");
    EXPECT_EQ(editor.dialogs.shown[0].message, "Action ID must be between 100 and 65535.");
    EXPECT_EQ(tileAt(3).items.back()->getActionId(), 0);
    EXPECT_EQ(document().getActionQueue().size(), steps);
    EXPECT_FALSE(map().hasChanged());
}

TEST_F(PropertiesWindows, TheTeleportsDestinationAndTheDoorsIdAreSaved)
{
    // The sample client has no teleport: its stone becomes one here.
    ItemType& stone = *itemTypes().findItemType(sampleServerId("stone"));
    // Set before the item is created, because the kind in the type table decides the class
    // Item::create makes, as the cast below checks. The table is shared beyond this test, so the
    // kind is put back at the end.
    stone.kind = ItemKind::Teleport;
    place(3, "stone");
    // The destination gets a tile of its own. Without one the window would ask whether to keep it,
    // and this test expects no message at all.
    place(9, nullptr);
    ASSERT_NE(dynamic_cast<Teleport*>(tileAt(3).items.back()), nullptr);
    fillNext({{"destinationX", "9"}, {"destinationY", "3"}, {"destinationZ", "7"}});
    doubleClick(3);

    // A door of a house tile has a door id to change.
    Item& door = place(5, "stone wall horizontal door");
    ASSERT_NE(dynamic_cast<Door*>(&door), nullptr);
    House* house = map().houses().begin()->second.get();
    // The tile and the house are told of each other, the id on the tile and the tile in the
    // house's list, before the window is opened to offer the door id.
    tileAt(5).houseId = house->id;
    house->addTile(&tileAt(5));
    fillNext({{"doorId", "77"}});
    chooseProperties(5);
    ASSERT_TRUE(editor.dialogs.fillers.empty());
    EXPECT_TRUE(editor.dialogs.shown.empty());
    EXPECT_EQ(opened, (std::vector<std::string>{"Object properties: Teleport Properties",
                                                "Object properties: Door Properties"}));

    const auto& teleport = dynamic_cast<const Teleport&>(*tileAt(3).items.back());
    EXPECT_EQ(Position(teleport.getDestinationX(), teleport.getDestinationY(), teleport.getDestinationZ()),
              Position(9, 3, 7));
    EXPECT_EQ(dynamic_cast<const Door&>(*tileAt(5).items.back()).getDoorId(), 77);

    const std::unique_ptr<Map> saved = savedMap();
    // A null from savedItem passes through the cast, so one check covers a missing tile, a missing
    // item and an item of another class.
    const auto* savedTeleport = dynamic_cast<const Teleport*>(savedItem(*saved, 3));
    ASSERT_NE(savedTeleport, nullptr);
    EXPECT_EQ(savedTeleport->getDestinationX(), 9);
    EXPECT_EQ(savedTeleport->getDestinationY(), 3);
    const auto* savedDoor = dynamic_cast<const Door*>(savedItem(*saved, 5));
    ASSERT_NE(savedDoor, nullptr);
    EXPECT_EQ(savedDoor->getDoorId(), 77);
    stone.kind = ItemKind::None;
}

TEST_F(PropertiesWindows, TheDestinationStopsAtTheLastColumnAndANumberTooLongSaturates)
{
    ItemType& stone = *itemTypes().findItemType(sampleServerId("stone"));
    stone.kind = ItemKind::Teleport;
    place(3, "stone");
    // Thirty digits, more than a 64-bit number holds, so the conversion itself overflows before a
    // range can be applied.
    const std::string tooLong = "123456789012345678901234567890";
    fillNext({{"destinationX", tooLong}, {"destinationY", tooLong}, {"uniqueId", tooLong}});
    // The far corner has no tile: No keeps the destination.
    editor.dialogs.answers = {DIALOG_NO};
    chooseProperties(3);
    ASSERT_TRUE(editor.dialogs.fillers.empty());
    const auto& teleport = dynamic_cast<const Teleport&>(*tileAt(3).items.back());
    // Columns count from 0, so the last one is the width less one: on a map 1000 wide, 999. The
    // unique id stops at 65535, the largest 16-bit value.
    EXPECT_EQ(teleport.getDestinationX(), map().getWidth() - 1);
    EXPECT_EQ(teleport.getDestinationY(), map().getHeight() - 1);
    EXPECT_EQ(teleport.getUniqueId(), 65535);
    stone.kind = ItemKind::None;
}

TEST_F(PropertiesWindows, ABooksUtf8TextIsShownEditedAndKept)
{
    Item& book = place(3, "book");
    book.setText("Caf\xC3\xA9");
    std::string shown;
    editor.dialogs.fillers.push_back([&shown](DialogAnswerer& answerer, wxDialog& dialog) {
        // Here the window is known by its text field instead of its class. The text is read before
        // it is replaced and compared after the window has closed.
        auto* text = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("text"));
        if (!text) {
            return false;
        }
        shown = text->GetValue().utf8_string();
        // The literal is split before the e because a hex escape takes every hex digit that
        // follows, and \x9Fe would be read as one number. The snowman at the end needs three bytes
        // in UTF-8 and lies outside Latin-1, so a detour through that encoding would lose it.
        text->SetValue(wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e, \xC3\x85sa \xE2\x98\x83"));
        answerer.press(dialog, OK);
        return true;
    });
    doubleClick(3);
    ASSERT_TRUE(editor.dialogs.fillers.empty());
    EXPECT_EQ(shown, "Caf\xC3\xA9");
    EXPECT_EQ(tileAt(3).items.back()->getText(), "Gr\xC3\xBC\xC3\x9F" "e, \xC3\x85sa \xE2\x98\x83");
    const std::unique_ptr<Map> saved = savedMap();
    ASSERT_NE(savedItem(*saved, 3), nullptr);
    EXPECT_EQ(savedItem(*saved, 3)->getText(), "Gr\xC3\xBC\xC3\x9F" "e, \xC3\x85sa \xE2\x98\x83");
}

TEST_F(PropertiesWindows, AContainersAdditionsAndRemovalsCountOnlyWithTheOuterOk)
{
    Item& parcel = place(3, "parcel");
    // The stone goes into the parcel directly, before a window opens, and is the state that Cancel
    // and Undo must bring back.
    dynamic_cast<Container&>(parcel).addItem(Item::create(sampleServerId("stone")));
    const uint16_t stone = sampleServerId("stone");
    const uint16_t torch = sampleServerId("torch");
    Brush* torchBrush = itemBrushRolesOf(torch).raw;
    ASSERT_NE(torchBrush, nullptr);

    // "Choose Item to add" finds the torch by its name.
    const auto chooseTorch = [&](DialogAnswerer&, wxDialog& dialog) {
        auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(FindDialog::TEXT_ID));
        if (dialog.GetTitle() != "Choose Item to add" || !field) {
            return false;
        }
        field->SetValue(wxString::FromUTF8(torchBrush->getName()));
        // Enter in the search field takes the place of a button: it confirms the match, so this
        // filler presses nothing.
        wxCommandEvent enter(wxEVT_TEXT_ENTER, FindDialog::TEXT_ID);
        enter.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(enter);
        return true;
    };
    // The container's window: a click on the empty slot 1 adds, then the
    // Remove Item of slot 0 (answered Yes) removes the stone, the torch's
    // own window gets an action id; then the button.
    const auto workContents = [&](int button) {
        // Six fillers in the order the windows ask for them: the container, the item search, the
        // container twice more, the torch's window and the container a last time. They run after
        // workContents has returned, so button and torch are captured by value. The order must
        // change along with the steps.
        editor.dialogs.fillers.push_back([](DialogAnswerer& answerer, wxDialog& dialog) {
            if (!dynamic_cast<PropertiesWindow*>(&dialog)) {
                return false;
            }
            std::vector<ContainerItemButton*> slots = slotsOf(dialog);
            EXPECT_EQ(slots.size(), 10u);
            // EXPECT does not stop the filler, so this guard keeps the access to slot 1 within the
            // vector.
            if (slots.size() < 2) {
                return false;
            }
            doInDialog(answerer, dialog, [slot = slots[1]] {
                wxMouseEvent press(wxEVT_LEFT_DOWN);
                press.SetEventObject(slot);
                slot->GetEventHandler()->ProcessEvent(press);
            });
            return true;
        });
        editor.dialogs.fillers.push_back(chooseTorch);
        editor.dialogs.fillers.push_back([](DialogAnswerer& answerer, wxDialog& dialog) {
            if (!dynamic_cast<PropertiesWindow*>(&dialog)) {
                return false;
            }
            // The contents are now stone and torch, so slot 0 is the stone. Once it is removed the
            // torch moves up from slot 1, and the same index means the torch in the next filler.
            // The buttons are fetched anew each time for that reason.
            doInDialog(answerer, dialog, [slot = slotsOf(dialog)[0]] {
                wxCommandEvent remove(wxEVT_MENU, ContainerSlotId::REMOVE_ITEM);
                slot->GetEventHandler()->ProcessEvent(remove);
            });
            return true;
        });
        // A click on the torch's slot opens its own window over this one,
        // where an action id is confirmed.
        editor.dialogs.fillers.push_back([](DialogAnswerer& answerer, wxDialog& dialog) {
            if (!dynamic_cast<PropertiesWindow*>(&dialog)) {
                return false;
            }
            doInDialog(answerer, dialog, [slot = slotsOf(dialog)[0]] {
                wxMouseEvent press(wxEVT_LEFT_DOWN);
                press.SetEventObject(slot);
                slot->GetEventHandler()->ProcessEvent(press);
            });
            return true;
        });
        fillNext({{"actionId", "500"}});
        editor.dialogs.fillers.push_back([button, torch](DialogAnswerer& answerer, wxDialog& dialog) {
            auto* shown = dynamic_cast<PropertiesWindow*>(&dialog);
            if (!shown) {
                return false;
            }
            PropertiesWindow& window = *shown;
            EXPECT_EQ(contentIds(*window.getItem()), std::vector<uint16_t>{torch});
            // Compares addresses, not ids: the slot must show the very item the window's container
            // holds, not a copy or one already removed.
            EXPECT_EQ(slotsOf(dialog)[0]->getItem(), dynamic_cast<Container&>(*window.getItem()).getContents()[0].get());
            EXPECT_EQ(slotsOf(dialog)[1]->getItem(), nullptr);
            EXPECT_EQ(slotsOf(dialog)[0]->getItem()->getActionId(), 500);
            answerer.press(dialog, button);
            return true;
        });
        editor.dialogs.answers = {DIALOG_YES};
    };

    map().clearChanged();
    // The Cancel round comes first and must leave the parcel with its stone, so the OK round
    // starts from the same contents and the same six fillers fit again.
    workContents(CANCEL);
    doubleClick(3);
    ASSERT_TRUE(editor.dialogs.fillers.empty());
    EXPECT_EQ(editor.dialogs.titles(), std::vector<std::string>{"Remove Item"});
    EXPECT_EQ(contentIds(*tileAt(3).items.back()), std::vector<uint16_t>{stone});
    EXPECT_EQ(dynamic_cast<Container&>(*tileAt(3).items.back()).getContents()[0]->getActionId(), 0);
    EXPECT_FALSE(map().hasChanged());

    workContents(OK);
    chooseProperties(3);
    ASSERT_TRUE(editor.dialogs.fillers.empty());
    EXPECT_EQ(contentIds(*tileAt(3).items.back()), std::vector<uint16_t>{torch});
    EXPECT_EQ(dynamic_cast<Container&>(*tileAt(3).items.back()).getContents()[0]->getActionId(), 500);
    // A single Undo brings the stone back, so adding, removing and the torch's action id all lie
    // in the one step made by the outer OK.
    editor.choose(UNDO);
    EXPECT_EQ(contentIds(*tileAt(3).items.back()), std::vector<uint16_t>{stone});
}

TEST_F(PropertiesWindows, ASpawnsSizeAndACreaturesIntervalReachTheSpawnFile)
{
    place(3, nullptr);
    place(4, nullptr);
    tileAt(3).spawn = std::make_unique<Spawn>(2);
    // The spawn is put on the tile first and the tile then made known to the map. The rat stands
    // one column away, within the radius of 2.
    map().addSpawn(&tileAt(3));
    auto rat = std::make_unique<Creature>("rat");
    rat->spawnTime = 60;
    tileAt(4).creature = std::move(rat);

    fillNext({{"spawnSize", "4"}});
    doubleClick(3);
    fillNext({{"spawnInterval", "240"}});
    chooseProperties(4);
    ASSERT_TRUE(editor.dialogs.fillers.empty());
    EXPECT_EQ(opened, (std::vector<std::string>{"Object properties: Spawn Properties",
                                                "Object properties: Creature Properties"}));
    EXPECT_EQ(tileAt(3).spawn->radius, 4);
    EXPECT_EQ(tileAt(4).creature->spawnTime, 240);

    // Read from the reloaded map, so the new radius and interval must have been written on saving
    // and found again on opening.
    const std::unique_ptr<Map> saved = savedMap();
    const Tile* spawnTile = saved->getTile(Position(3, 3, 7));
    ASSERT_TRUE(spawnTile && spawnTile->spawn);
    EXPECT_EQ(spawnTile->spawn->radius, 4);
    const Tile* creatureTile = saved->getTile(Position(4, 3, 7));
    ASSERT_TRUE(creatureTile && creatureTile->creature);
    EXPECT_EQ(creatureTile->creature->spawnTime, 240);
}
