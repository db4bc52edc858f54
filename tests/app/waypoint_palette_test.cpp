// The waypoint page as a user meets it on the sample map: a waypoint added
// by typing its name, placed with the waypoint brush, renamed, removed and
// saved; the menus' accelerators off only while a name is typed; the rows of
// every palette following the map that is current.
#include "editor_session.h"

#include "editing/brush_registry.h"
#include "editing/map_document.h"
#include "editing/waypoint_brush.h"
#include "files/map_open_file.h"
#include "gui/palette_window.h"
#include "gui/waypoint_palette_panel.h"
#include "model/loaded_release.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/waypoint.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"

#include <wx/button.h>
#include <wx/choicebk.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

using namespace MenuAction;

namespace {

// The sample client's map: floor 7 from (100, 100) on.
const Position placedAt(103, 102, 7);

// Fixture for the waypoint page of the active palette, on a sample map read from disk. The static
// helpers reach the page through the workbench, so after a new palette is opened they work on that
// one.
class WaypointPaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = editor.sampleMap("sample.otbm");
        // Written before the editor starts: writing loads the sample's item types.
        otherPath = editor.sampleMap("other.otbm", 1);
        editor.start({path});
        ASSERT_NE(getLoadedClientReleaseId(), 0) << "the sample client did not load";
        ASSERT_NE(tab(), nullptr);
        ASSERT_NE(page(), nullptr) << "the sample release has no waypoint page";
        showWaypointPage(palette());
        // Forgets dialogs shown during the start, so that a test sees just those it causes itself.
        editor.dialogs.shown.clear();
    }

    MapTab* tab() const { return dynamic_cast<MapTab*>(editor.tabs().getCurrentTab()); }
    Map& map() const { return tab()->getMap(); }
    static PaletteWindow& palette()
    {
        return *dynamic_cast<PaletteWindow*>(workbench().palettes().getActivePalette());
    }
    // The default argument is evaluated at each call, so page() follows the active palette. It
    // gives null when the window has no waypoint page, which SetUp rules out for the first
    // palette.
    static WaypointPalettePanel* page(PaletteWindow& window = palette())
    {
        return dynamic_cast<WaypointPalettePanel*>(window.page(PaletteKind::Waypoint));
    }
    static void showWaypointPage(PaletteWindow& window)
    {
        // Searches for the page by its window rather than by a fixed number, so the order of the
        // book's pages does not matter.
        for (std::size_t i = 0; i < window.pageBook()->GetPageCount(); ++i) {
            if (window.pageBook()->GetPage(i) == page(window)) {
                window.pageBook()->SetSelection(i);
            }
        }
        EditorSession::settle();
    }
    static std::vector<std::string> rows(WaypointPalettePanel* shown = page())
    {
        std::vector<std::string> texts;
        for (long row = 0; row < shown->list()->GetItemCount(); ++row) {
            texts.push_back(shown->list()->GetItemText(row).utf8_string());
        }
        return texts;
    }
    static long rowOf(const std::string& name)
    {
        // The search starts at the top with -1 and also answers -1 when no row has the name, which
        // chooseRow refuses.
        return page()->list()->FindItem(-1, wxString::FromUTF8(name));
    }
    static void click(wxButton* button)
    {
        // The event goes straight to the button's handlers, which have run when this returns. No
        // pointer is moved and the button need not be in sight.
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    // Types into the open name field and ends the edit with the key.
    static void typeName(const std::string& name, int endKey = WXK_RETURN)
    {
        // The edit field exists only while a row's name is being edited, so a null here means that
        // the add or rename did not open it.
        wxTextCtrl* field = page()->list()->GetEditControl();
        ASSERT_NE(field, nullptr) << "no name is being edited";
        // Checked on both sides of the edit: the accelerators must be off while the field is open
        // and on again once the key has ended it, whether by Return or Escape.
        EXPECT_FALSE(workbench().acceleratorsEnabled());
        field->SetValue(wxString::FromUTF8(name));
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = endKey;
        key.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(key);
        EditorSession::settle();
        EXPECT_TRUE(workbench().acceleratorsEnabled());
    }
    static void addWaypoint(const std::string& name, int endKey = WXK_RETURN)
    {
        // The add button opens the name field on the new row, which typeName then fills. With
        // WXK_ESCAPE as the end key the add is given up instead.
        click(page()->addButton());
        typeName(name, endKey);
    }
    static void chooseRow(long row)
    {
        ASSERT_GE(row, 0);
        page()->list()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        EditorSession::settle();
    }
    void clickTile(const Position& position)
    {
        // Brings tile (100, 100) to the top left corner of the canvas, at 32 pixels a tile, which
        // the sums below rely on.
        tab()->scrollTo(100 * 32, 100 * 32, false);
        EditorSession::settle();
        MapCanvas& canvas = *tab()->getCanvas();
        // Aims at the middle of the tile: (103, 102) gives x = 3 * 32 + 16 = 112 and y = 2 * 32 +
        // 16 = 80. The floor is not used, so the click lands on the one in view.
        const int x = (position.x - 100) * 32 + 16, y = (position.y - 100) * 32 + 16;
        // Sent in the order of a real click: the pointer arrives, the button goes down, then up.
        // The button counts as held in the middle event alone.
        for (wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetEventObject(&canvas);
            event.SetPosition(wxPoint(x, y));
            event.SetLeftDown(type == wxEVT_LEFT_DOWN);
            canvas.GetEventHandler()->ProcessEvent(event);
        }
        EditorSession::settle();
    }
    // Closing the map asks to save it; Cancel keeps it open.
    void expectClosingAsksToSave(const char* after)
    {
        // Emptied first, so that the titles compared below hold this one question and no earlier
        // dialog.
        editor.dialogs.shown.clear();
        editor.dialogs.answers = {wxID_CANCEL};
        editor.choose(CLOSE);
        EXPECT_EQ(editor.dialogs.titles(), std::vector<std::string>{"Save changes"}) << after;
        ASSERT_NE(tab(), nullptr) << after;
    }
    void save()
    {
        editor.choose(SAVE);
        // Gives the next step a clean start: a later question about saving can then come only from
        // a change made after this point.
        ASSERT_FALSE(map().hasChanged());
    }
    std::string status() const { return editor.frame().GetStatusBar()->GetStatusText(0).utf8_string(); }

    EditorSession editor;
    std::string path, otherPath;
};

} // namespace

TEST_F(WaypointPaletteTest, AWaypointIsAddedPlacedRenamedRemovedAndSaved)
{
    EXPECT_EQ(rows(), (std::vector<std::string>{"Waypoint 2", "Waypoint 1", "Waypoint 0"}));

    addWaypoint("Dépôt");
    const Waypoint* added = map().waypoints().getWaypoint("Dépôt");
    ASSERT_NE(added, nullptr);
    // A waypoint just added has the default position, meaning that it has not been placed on the
    // map yet.
    EXPECT_EQ(added->position, Position());
    EXPECT_EQ(rows(), (std::vector<std::string>{"Dépôt", "Waypoint 2", "Waypoint 1", "Waypoint 0"}));
    expectClosingAsksToSave("adding");
    save();

    // The chosen row is the waypoint the brush places.
    chooseRow(rowOf("Dépôt"));
    // Choosing a row does two things: it selects the waypoint brush and gives that brush the row's
    // name.
    ASSERT_EQ(workbench().brush().getCurrentBrush(), brushRegistry().builtins().waypoint);
    EXPECT_EQ(brushRegistry().builtins().waypoint->getWaypointName(), "Dépôt");
    clickTile(placedAt);
    EXPECT_EQ(map().waypoints().getWaypoint("Dépôt")->position, placedAt);
    // The waypoint's position and the count on the tile's cell are kept apart, so both are checked
    // after placing and again after the undo.
    EXPECT_EQ(map().getTileCell(placedAt)->getWaypointCount(), 1);
    editor.choose(UNDO);
    EXPECT_EQ(map().waypoints().getWaypoint("Dépôt")->position, Position());
    EXPECT_EQ(map().getTileCell(placedAt)->getWaypointCount(), 0);
    // Placed again because the undo took it away, and the rename and the saved file below need it
    // at this tile.
    clickTile(placedAt);
    save();

    page()->list()->EditLabel(rowOf("Dépôt"));
    typeName("Dépôt Sud");
    EXPECT_EQ(map().waypoints().getWaypoint("Dépôt"), nullptr);
    ASSERT_NE(map().waypoints().getWaypoint("Dépôt Sud"), nullptr);
    // A rename keeps the place, and the cell must still count one waypoint, not two or none.
    EXPECT_EQ(map().waypoints().getWaypoint("Dépôt Sud")->position, placedAt);
    EXPECT_EQ(map().getTileCell(placedAt)->getWaypointCount(), 1);
    EXPECT_EQ(rows()[0], "Dépôt Sud");
    expectClosingAsksToSave("renaming");
    save();

    // A placed waypoint's row brings it into the middle of the view.
    tab()->scrollTo(0, 0, false);
    chooseRow(rowOf("Waypoint 1"));
    // This refers into the waypoint itself, so it must not be read after the removal below.
    const Position& shown = map().waypoints().getWaypoint("Waypoint 1")->position;
    // The middle in map pixels is the scroll position plus half the canvas. One tile of rounding
    // is allowed: for a waypoint at x = 110, 3488 to 3552 passes.
    const wxPoint middle = tab()->getScrollPosition() + tab()->getCanvas()->GetClientSize() / 2;
    EXPECT_NEAR(middle.x, shown.x * 32, 32);
    EXPECT_NEAR(middle.y, shown.y * 32, 32);
    // Removes the row chosen above, so that selection has to be still in place here.
    click(page()->removeButton());
    EditorSession::settle();
    EXPECT_EQ(map().waypoints().getWaypoint("Waypoint 1"), nullptr);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Dépôt Sud", "Waypoint 2", "Waypoint 0"}));
    expectClosingAsksToSave("removing");
    save();

    Map saved;
    // Read into a separate map, so the checks see what the file holds and not what the editor has
    // in memory.
    ASSERT_TRUE(openMapFile(saved, path, false)) << saved.getError();
    ASSERT_NE(saved.waypoints().getWaypoint("Dépôt Sud"), nullptr);
    EXPECT_EQ(saved.waypoints().getWaypoint("Dépôt Sud")->position, placedAt);
    EXPECT_EQ(saved.waypoints().getWaypoint("Waypoint 1"), nullptr);
    // Three at the start, one added and one removed leave three.
    EXPECT_EQ(saved.waypoints().size(), 3u);
}

TEST_F(WaypointPaletteTest, AnAddThatEndsWithoutANewNameLeavesNoWaypoint)
{
    const std::vector<std::string> before = rows();
    addWaypoint("Harbour", WXK_ESCAPE);
    EXPECT_EQ(map().waypoints().getWaypoint(""), nullptr);
    EXPECT_EQ(map().waypoints().getWaypoint("Harbour"), nullptr);
    // The list gets its old rows back a moment after the edit ends, so this waits for them instead
    // of comparing at once.
    EXPECT_TRUE(EditorSession::runEventsUntil([&] { return rows() == before; }));
    // An add given up must not mark the map as changed, or closing would ask to save nothing.
    EXPECT_FALSE(map().hasChanged());

    // The name of another waypoint, in other letters, is refused.
    addWaypoint("WAYPOINT 1");
    // The refusal is told in the status bar. The name differs from an existing one in case alone,
    // which counts as the same name.
    EXPECT_EQ(status(), "There already is a waypoint with this name.");
    EXPECT_EQ(map().waypoints().getWaypoint(""), nullptr);
    EXPECT_TRUE(EditorSession::runEventsUntil([&] { return rows() == before; }));
    EXPECT_FALSE(map().hasChanged());

    // A refill while a name is typed gives the new waypoint up, and not the
    // waypoint whose name the field holds.
    click(page()->addButton());
    page()->list()->GetEditControl()->SetValue("Waypoint 0");
    // Forces a refill with the field still open, so the edit ends without a key or a loss of
    // focus.
    workbench().palettes().updatePalettes(nullptr, true);
    EditorSession::settle();
    // This way out of the edit must switch the accelerators on too, or the menu hotkeys would stay
    // dead.
    EXPECT_TRUE(workbench().acceleratorsEnabled());
    // The field held this waypoint's name when the edit was dropped, so a cleanup that went by the
    // field's text would have removed it.
    EXPECT_NE(map().waypoints().getWaypoint("Waypoint 0"), nullptr);
    EXPECT_EQ(map().waypoints().getWaypoint(""), nullptr);
    EXPECT_TRUE(EditorSession::runEventsUntil([&] { return rows() == before; }));

    editor.choose(SAVE);
    Map saved;
    ASSERT_TRUE(openMapFile(saved, path, false)) << saved.getError();
    EXPECT_EQ(saved.waypoints().getWaypoint(""), nullptr);
    EXPECT_EQ(saved.waypoints().size(), before.size());
}

TEST_F(WaypointPaletteTest, LeavingTheNameFieldTakesTheName)
{
    click(page()->addButton());
    wxTextCtrl* field = page()->list()->GetEditControl();
    ASSERT_NE(field, nullptr);
    field->SetValue("Harbour");
    // A made focus event takes the place of a click elsewhere. typeName cannot be used, since it
    // ends the edit with a key.
    wxFocusEvent leave(wxEVT_KILL_FOCUS, field->GetId());
    leave.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(leave);
    EditorSession::settle();
    EXPECT_TRUE(workbench().acceleratorsEnabled());
    EXPECT_NE(map().waypoints().getWaypoint("Harbour"), nullptr);
}

TEST_F(WaypointPaletteTest, EveryPaletteShowsTheWaypointsOfTheCurrentMap)
{
    editor.choose(NEW_PALETTE);
    // The new palette is now the active one, so palette() and the helpers built on it mean this
    // window from here on.
    PaletteWindow& second = palette();
    showWaypointPage(second);
    WaypointPalettePanel* secondPage = page(second);
    ASSERT_NE(secondPage, nullptr);
    const std::vector<std::string> firstMapRows{"Waypoint 2", "Waypoint 1", "Waypoint 0"};
    EXPECT_EQ(rows(secondPage), firstMapRows);

    // A name changed in one palette reaches the other a moment later.
    PaletteWindow* first = nullptr;
    for (PaletteView* view : workbench().palettes().palettes()) {
        if (view != &second) {
            first = dynamic_cast<PaletteWindow*>(view);
        }
    }
    ASSERT_NE(first, nullptr);
    // page() is the second palette's page here, so the rename is made there and has to travel to
    // the first.
    page()->list()->EditLabel(rowOf("Waypoint 1"));
    typeName("Well");
    // The renamed waypoint moves to the top, ahead of "Waypoint 2", in the palette that was not
    // edited.
    EXPECT_TRUE(EditorSession::runEventsUntil([&] { return rows(page(*first))[0] == "Well"; }));

    ASSERT_TRUE(workbench().maps().loadMap(otherPath));
    EditorSession::settle();
    // The other map has a single waypoint, and loading it makes it the current map, so both
    // palettes must drop the first map's rows.
    EXPECT_EQ(rows(secondPage), std::vector<std::string>{"Waypoint 0"});
    EXPECT_EQ(rows(page(*first)), std::vector<std::string>{"Waypoint 0"});
    // Tab 0 holds the map opened at the start. Its rows return with the new name, so the rename
    // lives in the map and not in the list.
    editor.tabs().setSelection(0);
    EXPECT_TRUE(EditorSession::runEventsUntil([&] { return rows(secondPage).size() == 3; }));
    EXPECT_EQ(rows(secondPage), (std::vector<std::string>{"Well", "Waypoint 2", "Waypoint 0"}));
    EXPECT_EQ(rows(page(*first)), rows(secondPage));
}

TEST_F(WaypointPaletteTest, AMenuHotkeyRunsNothingWhileANameIsTyped)
{
    const int tabs = editor.tabs().getTabCount();
    click(page()->addButton());
    // What the toolkit sends for a hotkey the name field did not use, while
    // the field still has the name.
    wxCommandEvent hotkey(wxEVT_MENU, MENU_ACTION_ID_BASE + NEW);
    hotkey.SetEventObject(&editor.frame());
    editor.frame().GetEventHandler()->ProcessEvent(hotkey);
    // NEW would have opened another tab, so an unchanged count shows that the hotkey was dropped.
    EXPECT_EQ(editor.tabs().getTabCount(), tabs);
    // Passes only if the name field is still open, so the dropped hotkey has not ended the edit
    // either.
    typeName("Quay");
    editor.choose(NEW);
    // With the edit over, the same action opens a tab, which shows that it was the typing that
    // held it back.
    EXPECT_EQ(editor.tabs().getTabCount(), tabs + 1);
}
