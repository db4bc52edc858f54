// The find dialogs as a user meets them: the list follows the text 800
// milliseconds after the last change, the keys of the text field move
// through the list, an item filter keeps types out, and a text too short or
// a double click on a message row chooses nothing.
#include "editor_session.h"

#include "editing/brush.h"
#include "editing/brush_registry.h"
#include "gui/core/find_dialog_matches.h"
#include "gui/core/find_list_navigation.h"
#include "gui/find_brush_dialog.h"
#include "gui/find_dialog_list_box.h"
#include "gui/find_item_dialog.h"
#include "model/item_type_table.h"
#include "sample/sample_items.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"

#include <wx/aui/framemanager.h>

#include <gtest/gtest.h>

using namespace MenuAction;

namespace {

void pressInField(wxTextCtrl& field, int keyCode)
{
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = keyCode;
    key.SetEventObject(&field);
    field.GetEventHandler()->ProcessEvent(key);
}

class FindDialogTest : public testing::Test {
protected:
    void SetUp() override { editor.start(); }

    bool searchPaneExists() const
    {
        wxAuiPaneInfoArray& panes = editor.frame().dockingManager().GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); ++i) {
            if (panes[i].caption == "Search Results") {
                return true;
            }
        }
        return false;
    }

    EditorSession editor;
};

} // namespace

TEST_F(FindDialogTest, TheListFollowsTheText800MillisecondsAfterItsLastChange)
{
    FindBrushDialog dialog(&editor.frame(), "Jump to Brush");
    dialog.Show();
    FindDialogListBox& list = *dialog.resultList();
    EXPECT_FALSE(list.showsBrushes());
    EXPECT_EQ(list.GetItemCount(), 1u);

    EXPECT_EQ(dialog.refreshDelay(), 800);
    // Each change starts the wait anew; until it is over the list keeps
    // the prompt.
    dialog.textField()->SetValue("go");
    EXPECT_TRUE(dialog.refreshPending());
    dialog.textField()->SetValue("gold");
    EXPECT_TRUE(dialog.refreshPending());
    EXPECT_FALSE(list.showsBrushes());
    ASSERT_TRUE(editor.runEventsUntil([&] { return !dialog.refreshPending(); }));
    ASSERT_TRUE(list.showsBrushes());
    const std::vector<Brush*> expected = [] {
        std::vector<Brush*> found = matchingBrushes(brushRegistry(), "gold");
        const std::vector<Brush*> items = matchingItemBrushes(brushRegistry(), "gold", nullptr);
        found.insert(found.end(), items.begin(), items.end());
        return found;
    }();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(list.GetItemCount(), expected.size());
    EXPECT_EQ(list.GetSelection(), 0);
    EXPECT_EQ(list.getSelectedBrush(), expected.front());

    dialog.textField()->SetValue("zzzzzz");
    editor.runEventsUntil([&] { return !dialog.refreshPending(); });
    EXPECT_FALSE(list.showsBrushes());
    EXPECT_EQ(list.GetItemCount(), 1u);
    EXPECT_EQ(list.getSelectedBrush(), nullptr);
}

TEST_F(FindDialogTest, TheTextFieldsArrowAndPageKeysMoveTheListsSelection)
{
    FindItemDialog dialog(&editor.frame(), "Search for Item");
    dialog.Show();
    FindDialogListBox& list = *dialog.resultList();
    // Every sample item is named "...:id": a colon and the first digit of the ids find them all.
    dialog.textField()->SetValue(":2");
    editor.runEventsUntil([&] { return !dialog.refreshPending(); });
    ASSERT_TRUE(list.showsBrushes());
    const int rows = int(list.GetItemCount());
    ASSERT_GT(rows, 20);
    wxTextCtrl& field = *dialog.textField();
    pressInField(field, WXK_DOWN);
    EXPECT_EQ(list.GetSelection(), 1);
    pressInField(field, WXK_UP);
    pressInField(field, WXK_UP);
    EXPECT_EQ(list.GetSelection(), 0);
    pressInField(field, WXK_PAGEDOWN);
    const int page = movedFindSelection(0, rows, FindListKey::PageDown, list.GetClientSize().y);
    EXPECT_EQ(list.GetSelection(), page);
    EXPECT_GE(page, 13);
    for (int i = 0; i < rows; ++i) {
        pressInField(field, WXK_PAGEDOWN);
    }
    EXPECT_EQ(list.GetSelection(), rows - 1);
    // The keys never reach the text.
    EXPECT_EQ(field.GetValue(), ":2");
}

TEST_F(FindDialogTest, AnItemFilterKeepsItsTypesOutOfTheList)
{
    const ItemTypeFilter pickupable = [](const ItemType& type) { return type.isPickupable(); };
    struct Case {
        const char* item;
        bool pickupableOnly;
        bool listed;
    };
    for (const Case& c : {Case{"big tree", false, true}, Case{"big tree", true, false}, Case{"stone", true, true}}) {
        SCOPED_TRACE(std::string(c.item) + (c.pickupableOnly ? " pickupable only" : ""));
        Brush* raw = itemBrushRolesOf(sampleServerId(c.item)).raw;
        ASSERT_TRUE(raw);
        FindItemDialog dialog(&editor.frame(), "Choose Item to add");
        if (c.pickupableOnly) {
            dialog.setItemFilter(pickupable);
        }
        dialog.Show();
        dialog.textField()->SetValue(wxString::FromUTF8(raw->getName()));
        editor.runEventsUntil([&] { return !dialog.refreshPending(); });
        const bool listed = dialog.resultList()->showsBrushes() && dialog.resultList()->getSelectedBrush() == raw;
        EXPECT_EQ(listed, c.listed);
    }
}

TEST_F(FindDialogTest, AShortTextOrADoubleClickOnThePromptChoosesNothing)
{
    // One letter and Enter: the dialog closes without an item.
    editor.dialogs.actions.push_back([](wxDialog& dialog) {
        auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(FindDialog::TEXT_ID));
        field->SetValue("g");
        wxCommandEvent enter(wxEVT_TEXT_ENTER, FindDialog::TEXT_ID);
        enter.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(enter);
    });
    // A double click on the prompt row leaves the dialog open; Cancel ends it.
    editor.dialogs.actions.push_back([](wxDialog& dialog) {
        wxWindow* list = dialog.FindWindow(FindDialog::LIST_ID);
        wxCommandEvent doubleClick(wxEVT_LISTBOX_DCLICK, FindDialog::LIST_ID);
        doubleClick.SetEventObject(list);
        doubleClick.SetInt(0);
        list->GetEventHandler()->ProcessEvent(doubleClick);
        EXPECT_TRUE(dialog.IsModal());
    });
    editor.choose(FIND_ITEM);
    editor.choose(FIND_ITEM);
    EXPECT_EQ(editor.dialogs.titles(), (std::vector<std::string>{"Search for Item", "Search for Item"}));
    EXPECT_FALSE(searchPaneExists());
}
