// Finding items on the map through the Edit menu as a user does: the find
// dialog typed into, the "Search Results" pane filled, a click on a hit that
// moves the view there, and the pane closed while it shows results.
#include "editor_session.h"

#include "editing/brush.h"
#include "editing/brush_registry.h"
#include "editing/item_brushes.h"
#include "editing/map_document.h"
#include "gui/core/find_dialog_matches.h"
#include "gui/find_dialog.h"
#include "gui/find_dialog_list_box.h"
#include "gui/search_result_window.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/settings.h"
#include "model/tile.h"
#include "sample/sample_items.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"

#include <wx/aui/framemanager.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

using namespace MenuAction;

namespace {

// Types the text into a find dialog's field, then presses Enter there.
std::function<void(wxDialog&)> typeAndPressEnter(const std::string& text)
{
    // The text is captured by copy because the returned action runs later, when the dialog is up
    // and the caller's string may be gone.
    return [text](wxDialog& dialog) {
        auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(FindDialog::TEXT_ID));
        ASSERT_NE(field, nullptr);
        field->SetValue(wxString::FromUTF8(text));
        // SetValue presses no key, so Enter is sent as an event of its own straight to the field's
        // handlers.
        wxCommandEvent enter(wxEVT_TEXT_ENTER, FindDialog::TEXT_ID);
        enter.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(enter);
    };
}

class SearchTest : public testing::Test {
protected:
    void SetUp() override
    {
        editor.start();
        // A start without arguments must still leave a map open, since map() follows this pointer
        // unchecked. A fatal failure in SetUp keeps the test body from running.
        ASSERT_NE(workbench().maps().getCurrentDocument(), nullptr);
        coin = sampleServerId("gold coin");
        ASSERT_NE(coin, 0);
    }

    // Looked up anew on each call, so it follows the current document. It must not be called once
    // the last map is closed.
    Map& map() const { return workbench().maps().getCurrentDocument()->getMap(); }

    // Puts the item on the tile directly, without an action, so the edit history knows nothing of
    // it. The returned reference lets a caller set an action id or unique id on the same line.
    Item& place(int x, int y, int z, uint16_t id)
    {
        Tile* tile = map().getOrCreateTile(x, y, z);
        tile->items.push_back(Item::create(id));
        return *tile->items.back();
    }

    void placeCoins(int count)
    {
        // Fills rows of 40 tiles, one coin each: i = 39 lands on (139, 100), i = 40 starts the
        // next row at (100, 101), and i = 599 ends at (139, 114).
        for (int i = 0; i < count; ++i) {
            place(100 + i % 40, 100 + i / 40, 7, coin);
        }
    }

    // The docked pane captioned "Search Results", shown; none otherwise.
    SearchResultWindow* shownResultPane() const
    {
        wxAuiPaneInfoArray& panes = editor.frame().dockingManager().GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); ++i) {
            if (panes[i].caption == "Search Results" && panes[i].IsShown()) {
                // A pane with this caption but a window of another type also gives null, so a
                // caller's null check covers both cases.
                return dynamic_cast<SearchResultWindow*>(panes[i].window);
            }
        }
        return nullptr;
    }

    // Finds the gold coin through FIND_ITEM, typing its RAW brush's name.
    void findCoins()
    {
        const std::string name = itemBrushRolesOf(coin).raw->getName();
        // Makes sure the typed name has the coin as its first match. Otherwise a wrong hit count
        // could come from another item being searched for.
        ASSERT_EQ(itemIdOfBrush(matchingItemBrushes(brushRegistry(), normaliseFindText(name), nullptr).front()), coin);
        // Queued before the menu choice, because the dialog opens and is answered while choose()
        // is still running.
        editor.dialogs.actions.push_back(typeAndPressEnter(name));
        editor.choose(FIND_ITEM);
    }

    MapCanvas& canvas() const { return *dynamic_cast<MapTab*>(editor.tabs().getCurrentTab())->getCanvas(); }

    EditorSession editor;
    uint16_t coin = 0;
};

} // namespace

TEST_F(SearchTest, FindingAnItemPlacedSixHundredTimesGivesTheNoticeAndFiveHundredLines)
{
    placeCoins(600);
    findCoins();
    // The order counts: the find dialog comes first, the notice after it. The extra parentheses
    // keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(editor.dialogs.titles(), (std::vector<std::string>{"Search for Item", "Notice"}));
    ASSERT_EQ(editor.dialogs.shown.size(), 2u);
    EXPECT_EQ(editor.dialogs.shown[1].message, "Only the first 500 results will be displayed.");
    SearchResultWindow* pane = shownResultPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->list()->GetItemCount(), 500);
    // The first line is the first coin placed, written as name and x:y:z.
    EXPECT_EQ(pane->list()->GetItemText(0), "gold coin (100:100:7)");
}

TEST_F(SearchTest, FindingAnItemPlacedFiveHundredTimesListsThemWithoutANotice)
{
    // Exactly at the limit: 500 hits all fit, so the notice must stay away.
    placeCoins(500);
    findCoins();
    EXPECT_EQ(editor.dialogs.titles(), std::vector<std::string>{"Search for Item"});
    SearchResultWindow* pane = shownResultPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->list()->GetItemCount(), 500);
}

TEST_F(SearchTest, ASearchListsEveryHitAndAClickOnOneCentresTheViewOnItAndItsFloor)
{
    place(210, 220, 7, coin).setActionId(100);
    place(230, 240, 5, coin).setActionId(200);
    place(250, 260, 9, coin).setActionId(300);
    // This coin has a unique id and no action id, so the search for action ids must leave it out
    // and list three lines.
    place(270, 280, 7, coin).setUniqueId(400);
    editor.choose(SEARCH_ACTION);
    EXPECT_TRUE(editor.dialogs.shown.empty());
    SearchResultWindow* pane = shownResultPane();
    ASSERT_NE(pane, nullptr);
    wxListCtrl& list = *pane->list();
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(0), "AID:100 gold coin (210:220:7)");
    // Floor 5 stands between floors 7 and 9 here, so the lines are not ordered by floor.
    EXPECT_EQ(list.GetItemText(1), "AID:200 gold coin (230:240:5)");
    EXPECT_EQ(list.GetItemText(2), "AID:300 gold coin (250:260:9)");

    editor.runEventsUntil([&] { return list.IsShownOnScreen(); });
    wxRect row;
    ASSERT_TRUE(list.GetItemRect(1, row));
    // GetItemRect answers in the list's own coordinates while the simulator moves the real
    // pointer, hence the conversion. Ten pixels in and half the height down lies inside the row.
    const wxPoint inRow = list.ClientToScreen(row.GetPosition() + wxPoint(10, row.height / 2));
    wxUIActionSimulator mouse;
    mouse.MouseMove(inRow);
    editor.settle();
    mouse.MouseClick();
    // The click is handled later in the event loop, so the test waits for its effect. The checks
    // below then report a wait that ran out.
    editor.runEventsUntil([&] { return canvas().getFloor() == 5; });
    EXPECT_EQ(canvas().getFloor(), 5);
    EXPECT_EQ(canvas().getScreenCenter(), (TilePoint{230, 240}));

    // The keys move the selection and the view with it.
    list.SetFocus();
    // A simulated key goes to whichever window has the focus, so it must not be sent before the
    // list has it.
    editor.runEventsUntil([&] { return wxWindow::FindFocus() == &list; });
    // From row 1, chosen by the click, the key goes down to row 2, the hit on floor 9.
    mouse.Char(WXK_DOWN);
    editor.runEventsUntil([&] { return canvas().getFloor() == 9; });
    EXPECT_EQ(canvas().getFloor(), 9);
    EXPECT_EQ(canvas().getScreenCenter(), (TilePoint{250, 260}));
}

TEST_F(SearchTest, TheResultPaneClosedWhileItShowsResultsComesBackWithTheNextSearch)
{
    place(210, 220, 7, coin).setUniqueId(1);
    editor.choose(SEARCH_UNIQUE);
    SearchResultWindow* pane = shownResultPane();
    ASSERT_NE(pane, nullptr);
    wxAuiManager& docking = editor.frame().dockingManager();
    // What a click on its close button does: the pane goes out of sight
    // with its lines.
    wxAuiManagerEvent close(wxEVT_AUI_PANE_BUTTON);
    close.SetManager(&docking);
    // Points at the manager's own record of the pane, so that closing changes the real pane and
    // not a copy.
    close.SetPane(&docking.GetPane(pane));
    close.SetButton(wxAUI_BUTTON_CLOSE);
    docking.ProcessEvent(close);
    editor.settle();
    EXPECT_EQ(shownResultPane(), nullptr);

    place(230, 240, 7, coin).setUniqueId(2);
    editor.choose(SEARCH_UNIQUE);
    // The same window comes back, so closing has hidden the pane without destroying it.
    ASSERT_EQ(shownResultPane(), pane);
    // Both unique ids are found, and the old line is replaced: had the new hits been appended,
    // there would be three.
    EXPECT_EQ(pane->list()->GetItemCount(), 2);

    // Destroyed by someone else, the pane is made anew.
    docking.DetachPane(pane);
    // Detached beforehand so that the docking manager keeps no record of a dead window. From here
    // on the old pointer must not be used.
    pane->Destroy();
    editor.settle();
    editor.choose(SEARCH_EVERYTHING);
    SearchResultWindow* again = shownResultPane();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->list()->GetItemCount(), 2);

    // A hit of a map that was closed moves nothing.
    editor.dialogs.answers.assign(4, wxID_NO);
    editor.choose(CLOSE);
    ASSERT_EQ(workbench().maps().getCurrentDocument(), nullptr);
    // Selecting a row from code stands in for the click. Its position belongs to the closed map,
    // so the handler has no view to move.
    again->list()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    editor.settle();
    EXPECT_EQ(again->list()->GetItemCount(), 2);
    // Without a map the searches do nothing at all.
    const std::size_t shown = editor.dialogs.shown.size();
    // No dialog action is queued for this choice, and the unchanged count below shows that no
    // dialog opened.
    editor.choose(FIND_ITEM);
    editor.choose(SEARCH_EVERYTHING);
    EXPECT_EQ(editor.dialogs.shown.size(), shown);
    EXPECT_EQ(again->list()->GetItemCount(), 2);
}

TEST_F(SearchTest, JumpToBrushSelectsTheFoundBrushOrItemInThePalette)
{
    Brush* coinBrush = itemBrushRolesOf(coin).raw;
    const std::string name = coinBrush->getName();
    struct Case {
        int useRaw;
        const char* title;
    };
    // The setting changes the dialog's title, while the typed RAW name must lead to the same brush
    // in both rounds.
    for (const Case& c : {Case{0, "Jump to Brush"}, Case{1, "Jump to Item"}}) {
        SCOPED_TRACE(c.title);
        settings().setInteger(SettingId::JUMP_USE_RAW, c.useRaw);
        // Cleared in each round, or the second could pass on the brush the first one left
        // selected.
        workbench().brush().selectBrush(nullptr);
        editor.dialogs.shown.clear();
        editor.dialogs.actions.push_back(typeAndPressEnter(name));
        editor.choose(JUMP_TO_BRUSH);
        EXPECT_EQ(editor.dialogs.titles(), std::vector<std::string>{c.title});
        EXPECT_FALSE(workbench().palettes().palettes().empty());
        EXPECT_EQ(workbench().brush().getCurrentBrush(), coinBrush);
        EXPECT_EQ(workbench().palettes().getActivePalette()->getSelectedBrush(), coinBrush);
    }
    // Cancelled, nothing changes.
    workbench().brush().selectBrush(nullptr);
    editor.choose(JUMP_TO_BRUSH);
    EXPECT_EQ(workbench().brush().getCurrentBrush(), nullptr);
}
