// The towns dialog as a user meets it through the Map menu: a town added
// with its temple reaches the saved map file, a temple off the map is refused
// with the dialog left open, and Cancel or an OK that changed nothing leave
// the map as it was.
#include "editor_session.h"
#include "dialog_controls.h"

#include "editing/map_document.h"
#include "files/map_open_file.h"
#include "model/map.h"
#include "model/town.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "shell/main_menu_bar.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

using namespace MenuAction;

namespace {

constexpr int TOWN_LIST = 7024;
constexpr int ADD_BUTTON = 7025;
constexpr int REMOVE_BUTTON = 7026;

void type(wxDialog& dialog, const char* name, const std::string& text)
{
    field(dialog, name).SetValue(wxString::FromUTF8(text));
}

std::vector<std::string> listLines(wxDialog& dialog)
{
    std::vector<std::string> lines;
    for (const wxString& line : dynamic_cast<wxListBox*>(dialog.FindWindow(TOWN_LIST))->GetStrings()) {
        lines.push_back(line.utf8_string());
    }
    return lines;
}

// A click on the list's line.
void showLine(wxDialog& dialog, int line)
{
    auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(TOWN_LIST));
    list->SetSelection(line);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(line);
    list->GetEventHandler()->ProcessEvent(event);
}

std::string frameTitle(EditorSession& editor)
{
    return editor.frame().GetTitle().utf8_string();
}

} // namespace

TEST(Towns, AnAddedTownWithItsTempleReachesTheSavedFile)
{
    EditorSession editor;
    const std::string path = editor.sampleMap("castle.otbm");
    editor.start({path});
    MapDocument* document = workbench().maps().getCurrentDocument();
    Map& map = document->getMap();
    ASSERT_TRUE(editor.menus().isItemEnabled(EDIT_TOWNS));
    ASSERT_FALSE(map.hasChanged());
    const std::string cleanTitle = frameTitle(editor);
    const uint32_t newId = map.towns().getFreeId();
    const std::string name = "Vila Nova \xE2\x98\x83 S\xC3\xA3o";
    const int width = map.getWidth();

    // A temple x equal to the map's width is off the map: refused, and the
    // dialog stays open for the correction.
    editor.dialogs.fillers.push_back([&](DialogAnswerer& answerer, wxDialog& dialog) {
        if (dialog.GetTitle() != "Towns") {
            return false;
        }
        click(dialog, ADD_BUTTON);
        type(dialog, "name", name);
        type(dialog, "temple_x", std::to_string(width));
        type(dialog, "temple_y", "12");
        type(dialog, "temple_z", "6");
        answerer.press(dialog, wxID_OK);
        return true;
    });
    std::vector<std::string> linesAtCorrection;
    editor.dialogs.fillers.push_back([&](DialogAnswerer& answerer, wxDialog& dialog) {
        if (dialog.GetTitle() != "Towns") {
            return false;
        }
        linesAtCorrection = listLines(dialog);
        type(dialog, "temple_x", std::to_string(width - 1));
        answerer.press(dialog, wxID_OK);
        return true;
    });
    editor.choose(EDIT_TOWNS);
    ASSERT_TRUE(editor.dialogs.fillers.empty());
    ASSERT_EQ(editor.dialogs.shown.size(), 1u);
    EXPECT_EQ(editor.dialogs.shown[0].title, "Error");
    EXPECT_EQ(editor.dialogs.shown[0].message, "The town " + name + " has an invalid temple position.");
    ASSERT_FALSE(linesAtCorrection.empty());
    EXPECT_EQ(linesAtCorrection.back(), name);

    ASSERT_NE(map.towns().getTown(newId), nullptr);
    EXPECT_TRUE(map.hasChanged());
    EXPECT_NE(frameTitle(editor), cleanTitle);
    EXPECT_NE(frameTitle(editor).find('*'), std::string::npos) << frameTitle(editor);

    // Closing asks to save what the dialog changed; Cancel keeps the tab.
    editor.dialogs.answers = {wxID_CANCEL};
    editor.choose(CLOSE);
    ASSERT_EQ(editor.dialogs.shown.size(), 2u);
    EXPECT_EQ(editor.dialogs.shown[1].title, "Save changes");
    ASSERT_EQ(workbench().maps().getCurrentDocument(), document);

    editor.choose(SAVE);
    EXPECT_FALSE(map.hasChanged());
    Map saved;
    ASSERT_TRUE(openMapFile(saved, path, false)) << saved.getError();
    const Town* town = saved.towns().getTown(newId);
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->getName(), name);
    EXPECT_EQ(town->temple, Position(width - 1, 12, 6));
}

TEST(Towns, CancelAndAnOkThatChangedNothingLeaveTheMapAsItWas)
{
    EditorSession editor;
    editor.start({editor.sampleMap("castle.otbm")});
    Map& map = workbench().maps().getCurrentDocument()->getMap();
    const size_t towns = map.towns().size();
    const std::string cleanTitle = frameTitle(editor);

    // A renamed town keeps its new name in the list when another is shown.
    std::vector<std::string> linesAfterRename;
    editor.dialogs.actions.push_back([&linesAfterRename](wxDialog& dialog) {
        click(dialog, ADD_BUTTON);
        click(dialog, ADD_BUTTON);
        type(dialog, "name", "Thrown away");
        showLine(dialog, 0);
        linesAfterRename = listLines(dialog);
        click(dialog, wxID_CANCEL);
    });
    editor.choose(EDIT_TOWNS);
    ASSERT_EQ(linesAfterRename.size(), towns + 2);
    EXPECT_EQ(linesAfterRename[towns], "Unnamed Town");
    EXPECT_EQ(linesAfterRename[towns + 1], "Thrown away");
    EXPECT_EQ(map.towns().size(), towns);
    EXPECT_FALSE(map.hasChanged());

    // A town added and removed again leaves nothing to write.
    editor.dialogs.actions.push_back([](wxDialog& dialog) {
        click(dialog, ADD_BUTTON);
        click(dialog, REMOVE_BUTTON);
        click(dialog, wxID_OK);
    });
    editor.choose(EDIT_TOWNS);
    EXPECT_EQ(map.towns().size(), towns);
    EXPECT_FALSE(map.hasChanged());
    EXPECT_EQ(frameTitle(editor), cleanTitle);
    EXPECT_EQ(editor.dialogs.titles(), (std::vector<std::string>{"Towns", "Towns"}));
}
