// The house page as a user meets it in the running editor on the sample map:
// a house added through the page, its tiles painted and its exit placed with
// the page's two brushes, edited in the house dialog, saved and read back
// from the house file and the map file; Undo takes a painted tile back, and
// every change of the houses makes closing ask to save; a house brush offered
// to the palette (as the map's popup menu does) shows its town and row, and a
// house removed in one palette leaves the list of another at once.
#include "editor_session.h"
#include "dialog_controls.h"

#include "editing/brush_registry.h"
#include "editing/house_brush.h"
#include "editing/house_exit_brush.h"
#include "editing/map_document.h"
#include "files/map_open_file.h"
#include "gui/house_palette_panel.h"
#include "gui/palette_window.h"
#include "model/house.h"
#include "model/loaded_release.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/town.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "shell/main_menu_bar.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <gtest/gtest.h>

using namespace MenuAction;

namespace {

constexpr int TOWN_CHOICE = 7034;
constexpr int HOUSE_LIST = 7035;
constexpr int ADD_BUTTON = 7036;
constexpr int EDIT_BUTTON = 7037;
constexpr int REMOVE_BUTTON = 7038;
constexpr int HOUSE_TILES = 7039;
constexpr int SELECT_EXIT = 7040;

class HousePaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = editor.sampleMap("houses.otbm");
        editor.start({path});
        ASSERT_NE(getLoadedClientReleaseId(), 0) << "the sample client did not load";
        ASSERT_NE(tab(), nullptr);
        page = housePageOfActivePalette();
        ASSERT_NE(page, nullptr) << "the sample release has no house page";
        // The map's first tile in the canvas's corner.
        tab()->scrollTo(FIRST_X * 32, FIRST_Y * 32, false);
        EditorSession::settle();
    }

    // The house page of the palette in front, picked from its choice as the
    // user does.
    HousePalettePanel* housePageOfActivePalette()
    {
        auto* palette = dynamic_cast<PaletteWindow*>(workbench().palettes().getActivePalette());
        auto* housePage = palette ? dynamic_cast<HousePalettePanel*>(palette->page(PaletteKind::House)) : nullptr;
        if (!housePage) {
            return nullptr;
        }
        for (size_t i = 0; i < palette->pageBook()->GetPageCount(); ++i) {
            if (palette->pageBook()->GetPage(i) == housePage) {
                palette->pageBook()->SetSelection(i);
            }
        }
        EditorSession::settle();
        EXPECT_EQ(housePage->map(), &map()) << "the palette does not show the current map";
        return housePage;
    }

    MapTab* tab() const { return dynamic_cast<MapTab*>(editor.tabs().getCurrentTab()); }
    MapCanvas& canvas() const { return *tab()->getCanvas(); }
    MapDocument& document() const { return *tab()->getDocument(); }
    Map& map() const { return document().getMap(); }

    template <typename Control>
    Control& control(int id) const
    {
        auto* found = dynamic_cast<Control*>(page->FindWindow(id));
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    // The event the control sends when the user works it.
    template <typename Control>
    void send(int id, wxEventType type, int value)
    {
        auto& sender = control<Control>(id);
        ASSERT_TRUE(sender.IsEnabled()) << id;
        wxCommandEvent event(type, id);
        event.SetEventObject(&sender);
        event.SetInt(value);
        sender.GetEventHandler()->ProcessEvent(event);
        EditorSession::settle();
    }
    void press(int buttonId) { send<wxButton>(buttonId, wxEVT_BUTTON, 0); }
    void toggle(int id)
    {
        auto& button = control<wxToggleButton>(id);
        button.SetValue(!button.GetValue());
        send<wxToggleButton>(id, wxEVT_TOGGLEBUTTON, button.GetValue());
    }
    void chooseTown(int entry)
    {
        control<wxChoice>(TOWN_CHOICE).SetSelection(entry);
        send<wxChoice>(TOWN_CHOICE, wxEVT_CHOICE, entry);
    }
    void selectRow(int row)
    {
        control<wxListBox>(HOUSE_LIST).SetSelection(row);
        send<wxListBox>(HOUSE_LIST, wxEVT_LISTBOX, row);
    }
    std::vector<std::string> rows() const
    {
        std::vector<std::string> lines;
        for (const wxString& line : control<wxListBox>(HOUSE_LIST).GetStrings()) {
            lines.push_back(line.utf8_string());
        }
        return lines;
    }
    std::string selectedRow() const { return control<wxListBox>(HOUSE_LIST).GetStringSelection().utf8_string(); }

    // A left click on the tile of floor 7, sent as the toolkit sends it.
    void clickTile(const Position& position)
    {
        const int x = (position.x - FIRST_X) * 32 + 16;
        const int y = (position.y - FIRST_Y) * 32 + 16;
        const TilePoint under = canvas().screenToMap(x, y);
        ASSERT_EQ(under.x, position.x);
        ASSERT_EQ(under.y, position.y);
        for (wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetEventObject(&canvas());
            event.SetPosition(wxPoint(x, y));
            event.SetLeftDown(type == wxEVT_LEFT_DOWN);
            canvas().GetEventHandler()->ProcessEvent(event);
        }
        EditorSession::settle();
    }
    // Tiles near the corner on which a house's exit may lie: ground, no
    // house, nothing that blocks.
    std::vector<Position> freeTiles(size_t count) const
    {
        std::vector<Position> found;
        const HouseExitBrush& exit = *brushRegistry().builtins().houseExit;
        for (int y = FIRST_Y + 1; y < FIRST_Y + 8 && found.size() < count; ++y) {
            for (int x = FIRST_X + 1; x < FIRST_X + 8 && found.size() < count; ++x) {
                const Position position(x, y, 7);
                if (exit.canDrawAt(map(), position)) {
                    found.push_back(position);
                }
            }
        }
        return found;
    }
    std::string frameTitle() const { return editor.frame().GetTitle().utf8_string(); }
    // Close is asked to save what changed; Cancel keeps the map open.
    void expectCloseAsksToSave()
    {
        const size_t before = editor.dialogs.shown.size();
        editor.dialogs.answers = {wxID_CANCEL};
        editor.choose(CLOSE);
        ASSERT_EQ(editor.dialogs.shown.size(), before + 1);
        EXPECT_EQ(editor.dialogs.shown.back().title, "Save changes");
        EXPECT_EQ(workbench().maps().getCurrentDocument(), &document());
    }

    static constexpr int FIRST_X = 100;
    static constexpr int FIRST_Y = 100;
    EditorSession editor;
    std::string path;
    HousePalettePanel* page = nullptr;
};

} // namespace

TEST_F(HousePaletteTest, AnAddedHouseWithPaintedTilesAndItsExitReachesTheSavedFiles)
{
    // The sample map's towns, then "No Town"; the first town is shown.
    auto& towns = control<wxChoice>(TOWN_CHOICE);
    ASSERT_EQ(towns.GetCount(), map().towns().size() + 1);
    EXPECT_EQ(towns.GetString(towns.GetCount() - 1), "No Town");
    ASSERT_EQ(towns.GetSelection(), 0);
    const Town& town = *map().towns().begin()->second;
    EXPECT_EQ(towns.GetString(0).utf8_string(), town.getName());
    const size_t rowsBefore = rows().size();
    ASSERT_GT(rowsBefore, 0u) << "the sample map has no houses of its first town";
    // Names with letters beyond ASCII are shown as they are.
    EXPECT_NE(rows()[0].find("\xC3\x9C"), std::string::npos) << rows()[0];

    // "No Town" has nothing to add to.
    chooseTown(int(towns.GetCount()) - 1);
    EXPECT_FALSE(control<wxButton>(ADD_BUTTON).IsEnabled());
    chooseTown(0);

    const uint32_t id = map().houses().getHighestId() + 1;
    const std::string name = "Unnamed House #" + std::to_string(id);
    press(ADD_BUTTON);
    House* house = map().houses().getHouse(id);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->name, name);
    EXPECT_EQ(house->townId, town.id);
    EXPECT_EQ(rows().size(), rowsBefore + 1);
    EXPECT_EQ(selectedRow(), house->getDescription());
    // The new house is the one the house brush paints.
    EXPECT_TRUE(control<wxToggleButton>(HOUSE_TILES).GetValue());
    EXPECT_EQ(workbench().brush().getCurrentBrush(), brushRegistry().builtins().house);
    EXPECT_EQ(brushRegistry().builtins().house->getHouse(), house);
    EXPECT_TRUE(map().hasChanged());
    EXPECT_NE(frameTitle().find('*'), std::string::npos) << frameTitle();
    expectCloseAsksToSave();

    const std::vector<Position> tiles = freeTiles(3);
    ASSERT_EQ(tiles.size(), 3u) << "no free tiles near the sample map's corner";
    ASSERT_EQ(workbench().brush().getEditMode(), DRAWING_MODE);
    clickTile(tiles[0]);
    clickTile(tiles[1]);
    EXPECT_EQ(map().getTile(tiles[0])->houseId, id);
    EXPECT_EQ(map().getTile(tiles[1])->houseId, id);
    // Undo takes the last painted tile out of the house again.
    ASSERT_TRUE(EditorSession::runEventsUntil([&] { return editor.menus().isItemEnabled(UNDO); }));
    editor.choose(UNDO);
    EXPECT_EQ(map().getTile(tiles[1])->houseId, 0u);
    EXPECT_EQ(map().getTile(tiles[0])->houseId, id);

    toggle(SELECT_EXIT);
    EXPECT_FALSE(control<wxToggleButton>(HOUSE_TILES).GetValue());
    EXPECT_EQ(workbench().brush().getCurrentBrush(), brushRegistry().builtins().houseExit);
    clickTile(tiles[2]);
    EXPECT_EQ(house->getExit(), tiles[2]);

    editor.choose(SAVE);
    EXPECT_FALSE(map().hasChanged());
    Map saved;
    ASSERT_TRUE(openMapFile(saved, path, false)) << saved.getError();
    const House* read = saved.houses().getHouse(id);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name, name);
    EXPECT_EQ(read->townId, town.id);
    EXPECT_EQ(read->getExit(), tiles[2]);
    EXPECT_EQ(saved.getTile(tiles[0])->houseId, id);
    EXPECT_EQ(saved.getTile(tiles[1])->houseId, 0u);
}

TEST_F(HousePaletteTest, EditAndRemoveChangeTheMapAndEditReachesTheHouseFile)
{
    ASSERT_FALSE(map().hasChanged());
    const std::string cleanTitle = frameTitle();
    auto& list = control<wxListBox>(HOUSE_LIST);
    ASSERT_GT(list.GetCount(), 0u);
    auto* house = static_cast<House*>(list.GetClientData(list.GetSelection()));
    const uint32_t id = house->id;
    const std::string oldName = house->name;
    const std::string name = "Casa Jo\xC3\xA3o \xE2\x98\x83";

    std::string shownName;
    editor.dialogs.actions.push_back([&](wxDialog& dialog) {
        shownName = field(dialog, "name").GetValue().utf8_string();
        EXPECT_FALSE(field(dialog, "id").IsEnabled());
        field(dialog, "name").SetValue(wxString::FromUTF8(name));
        field(dialog, "rent").SetValue("1250");
        click(dialog, wxID_OK);
    });
    press(EDIT_BUTTON);
    EXPECT_EQ(editor.dialogs.titles(), std::vector<std::string>{"House"});
    EXPECT_EQ(shownName, oldName);
    EXPECT_EQ(house->name, name);
    EXPECT_EQ(house->rent, 1250);
    EXPECT_EQ(house->id, id);
    EXPECT_EQ(selectedRow(), house->getDescription());
    EXPECT_TRUE(map().hasChanged());
    EXPECT_NE(frameTitle(), cleanTitle);
    EXPECT_NE(frameTitle().find('*'), std::string::npos) << frameTitle();
    expectCloseAsksToSave();

    editor.choose(SAVE);
    Map saved;
    ASSERT_TRUE(openMapFile(saved, path, false)) << saved.getError();
    ASSERT_NE(saved.houses().getHouse(id), nullptr);
    EXPECT_EQ(saved.houses().getHouse(id)->name, name);
    EXPECT_EQ(saved.houses().getHouse(id)->rent, 1250);

    // The house the brush paints goes: the brush lets go of it, the next row
    // is selected and the map has changed.
    const std::vector<Position> houseTiles = house->getTiles();
    selectRow(list.GetSelection());
    ASSERT_EQ(brushRegistry().builtins().house->getHouse(), house);
    const size_t rowsBefore = list.GetCount();
    press(REMOVE_BUTTON);
    EXPECT_EQ(map().houses().getHouse(id), nullptr);
    EXPECT_EQ(list.GetCount(), rowsBefore - 1);
    EXPECT_NE(brushRegistry().builtins().house->getHouse(), house);
    for (const Position& position : houseTiles) {
        EXPECT_EQ(map().getTile(position)->houseId, 0u);
    }
    EXPECT_TRUE(map().hasChanged());
    EXPECT_NE(frameTitle().find('*'), std::string::npos) << frameTitle();
    expectCloseAsksToSave();
}

TEST_F(HousePaletteTest, AHouseBrushOfferedToThePaletteShowsItsTownAndRow)
{
    auto& towns = control<wxChoice>(TOWN_CHOICE);
    ASSERT_GE(map().towns().size(), 2u);
    const uint32_t secondTown = std::next(map().towns().begin())->second->id;
    House* inSecond = nullptr;
    House* homeless = nullptr;
    for (const auto& [id, house] : map().houses()) {
        if (house->townId == secondTown && !inSecond) {
            inSecond = house.get();
        } else if (!homeless) {
            homeless = house.get();
        }
    }
    ASSERT_TRUE(inSecond && homeless) << "the sample map has too few houses";
    // A house whose town is gone.
    homeless->townId = 9999;
    page->refreshMapContents();

    HouseBrush& brush = *brushRegistry().builtins().house;
    const std::pair<House*, int> cases[] = {{inSecond, 1}, {homeless, int(towns.GetCount()) - 1}};
    for (const auto& [house, entry] : cases) {
        brush.setHouse(house);
        ASSERT_TRUE(workbench().palettes().selectBrushInPalette(&brush, PaletteKind::House));
        EditorSession::settle();
        EXPECT_EQ(towns.GetSelection(), entry) << house->name;
        EXPECT_EQ(selectedRow(), house->getDescription());
        EXPECT_EQ(workbench().brush().getCurrentBrush(), &brush);
    }
}

TEST_F(HousePaletteTest, AHouseRemovedInOnePaletteLeavesTheListOfTheOther)
{
    auto& list = control<wxListBox>(HOUSE_LIST);
    ASSERT_GT(list.GetCount(), 0u);
    const std::string removed = selectedRow();
    editor.choose(NEW_PALETTE);
    HousePalettePanel* front = housePageOfActivePalette();
    ASSERT_NE(front, nullptr);
    ASSERT_NE(front, page);
    auto& frontList = *dynamic_cast<wxListBox*>(front->FindWindow(HOUSE_LIST));
    ASSERT_EQ(frontList.GetStringSelection().utf8_string(), removed);
    const unsigned frontRows = frontList.GetCount();

    // Remove is pressed on the page behind: the palette in front, whose
    // brush becomes current, lists the house no more.
    press(REMOVE_BUTTON);
    EXPECT_EQ(frontList.GetCount(), frontRows - 1);
    EXPECT_EQ(frontList.FindString(wxString::FromUTF8(removed)), wxNOT_FOUND);
    EXPECT_EQ(workbench().palettes().getActivePalette(), PaletteWindow::owning(front));
    const House* painted = brushRegistry().builtins().house->getHouse();
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(map().houses().getHouse(painted->id), painted);
    EXPECT_EQ(frontList.GetStringSelection().utf8_string(), painted->getDescription());
}
