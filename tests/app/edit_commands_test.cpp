// The Edit menu's commands and the file commands as a user chooses them:
// undo and redo of a drawn tile, go to position through its dialog, and a
// map saved under a new name that opens again unchanged.
#include "editor_session.h"

#include "editing/brush_registry.h"
#include "editing/map_document.h"
#include "files/map_dump.h"
#include "model/tile.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "shell/main_menu_bar.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/utils.h>
#include <wx/filedlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

using namespace MenuAction;

namespace {

std::string statusText(const MainFrame& frame)
{
    return frame.GetStatusBar()->GetStatusText(0).utf8_string();
}

bool hasGround(const Position& position)
{
    const Tile* tile = workbench().getCurrentDocument()->getMap().getTile(position);
    return tile && tile->ground;
}

wxTextCtrl& field(wxDialog& dialog, const char* name)
{
    auto* text = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(name));
    EXPECT_NE(text, nullptr) << name;
    return *text;
}

void press(wxWindow& window, int keyCode)
{
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = keyCode;
    key.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(key);
}

void click(wxDialog& dialog, int buttonId)
{
    auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(buttonId));
    ASSERT_NE(button, nullptr) << buttonId;
    wxCommandEvent event(wxEVT_BUTTON, buttonId);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

MapCanvas& currentCanvas(EditorSession& editor)
{
    return *dynamic_cast<MapTab*>(editor.tabs().getCurrentTab())->getCanvas();
}

// Answers the next file chooser with the path, as if the user typed it.
void answerFileChooserWith(EditorSession& editor, const std::string& path)
{
    editor.dialogs.actions.push_back([path](wxDialog& dialog) {
        auto* chooser = dynamic_cast<wxFileDialog*>(&dialog);
        ASSERT_NE(chooser, nullptr) << dialog.GetTitle();
        chooser->SetPath(wxString::FromUTF8(path));
        // The native chooser takes the folder in its own time.
        for (int wait = 0; wait < 200 && chooser->GetPath().utf8_string() != path; ++wait) {
            wxYield();
            wxMilliSleep(10);
        }
        EXPECT_EQ(chooser->GetPath().utf8_string(), path);
        chooser->EndModal(wxID_OK);
    });
}

} // namespace

TEST(EditCommands, UndoAndRedoOfADrawnTileThroughTheMenu)
{
    EditorSession editor;
    MainFrame& frame = editor.start();
    MainMenuBar& menus = editor.menus();
    // With nothing to undo the command does nothing, not even the status text.
    editor.choose(UNDO);
    EXPECT_NE(statusText(frame), "Undo action");

    Brush* grass = brushRegistry().getBrush("grass");
    ASSERT_NE(grass, nullptr) << "the sample materials have no grass";
    workbench().selectBrush(grass);
    MapDocument& document = *workbench().getCurrentDocument();
    const Position at(1000, 1000, 7);
    std::vector<Position> ring;
    document.applyBrushWithBorders(workbench().brushContext(), {at}, ring, false, true);
    editor.runEvents();
    ASSERT_TRUE(hasGround(at));
    EXPECT_TRUE(menus.isItemEnabled(UNDO));
    EXPECT_FALSE(menus.isItemEnabled(REDO));

    editor.choose(UNDO);
    EXPECT_EQ(statusText(frame), "Undo action");
    EXPECT_FALSE(hasGround(at));
    EXPECT_FALSE(menus.isItemEnabled(UNDO));
    EXPECT_TRUE(menus.isItemEnabled(REDO));
    // Nothing was selected: the brush stays in use.
    EXPECT_EQ(workbench().getEditMode(), DRAWING_MODE);

    editor.choose(REDO);
    EXPECT_EQ(statusText(frame), "Redo action");
    EXPECT_TRUE(hasGround(at));
    EXPECT_TRUE(menus.isItemEnabled(UNDO));
    EXPECT_FALSE(menus.isItemEnabled(REDO));
    // At the end of the history REDO does nothing.
    workbench().setStatusText("drawn");
    editor.choose(REDO);
    EXPECT_EQ(statusText(frame), "drawn");
    EXPECT_TRUE(hasGround(at));
}

TEST(EditCommands, AnUndoThatBringsBackASelectionSwitchesToSelectionMode)
{
    EditorSession editor;
    editor.start();
    workbench().switchToSelectionMode();
    MapDocument& document = *workbench().getCurrentDocument();
    BrushContext grass = workbench().brushContext();
    grass.currentBrush = brushRegistry().getBrush("grass");
    std::vector<Position> ring;
    document.applyBrushWithBorders(grass, {Position(500, 500, 7)}, ring, false, true);
    Selection& selection = document.getSelection();
    selection.start();
    selection.addTile(document.getMap().getTileAt(500, 500, 7));
    selection.finish();
    ASSERT_EQ(selection.size(), 1u);
    // A stroke between the two selection steps keeps them apart in the history.
    document.applyBrushWithBorders(grass, {Position(900, 900, 7)}, ring, false, true);
    // Drawing mode empties the selection as an undoable step.
    workbench().switchToDrawingMode();
    ASSERT_TRUE(selection.empty());
    ASSERT_EQ(workbench().getEditMode(), DRAWING_MODE);
    editor.runEvents();
    editor.choose(UNDO);
    EXPECT_EQ(selection.size(), 1u);
    EXPECT_EQ(workbench().getEditMode(), SELECTION_MODE);
}

TEST(EditCommands, GotoPositionMovesTheViewAndTheFloor)
{
    EditorSession editor;
    editor.start();
    MapCanvas& canvas = currentCanvas(editor);
    const TilePoint start = canvas.getScreenCenter();

    // Enter with X at 0 closes the dialog without moving the view.
    std::vector<std::string> opened;
    bool closedByEnter = false;
    editor.dialogs.actions.push_back([&opened, &closedByEnter](wxDialog& dialog) {
        opened = {field(dialog, "X").GetValue().utf8_string(), field(dialog, "Y").GetValue().utf8_string(),
                  field(dialog, "Z").GetValue().utf8_string()};
        field(dialog, "X").SetValue("0");
        press(field(dialog, "X"), WXK_RETURN);
        closedByEnter = !dialog.IsModal();
    });
    editor.choose(GOTO_POSITION);
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(opened, (std::vector<std::string>{"1024", "1024", "7"}));
    EXPECT_EQ(editor.dialogs.titles(), std::vector<std::string>{"Goto Position"});
    EXPECT_EQ(canvas.getScreenCenter(), start);
    EXPECT_EQ(canvas.getFloor(), 7);

    // Typed numbers beyond the fields' ranges are cut to them; OK goes there.
    std::vector<std::string> ruled;
    editor.dialogs.actions.push_back([&ruled](wxDialog& dialog) {
        field(dialog, "X").SetValue("5000");
        field(dialog, "Z").SetValue("99");
        field(dialog, "Y").SetValue("12ab");
        ruled = {field(dialog, "X").GetValue().utf8_string(), field(dialog, "Y").GetValue().utf8_string(),
                 field(dialog, "Z").GetValue().utf8_string()};
        field(dialog, "X").SetValue("300");
        field(dialog, "Y").SetValue("99999999999999999999");
        field(dialog, "Y").SetValue("400");
        field(dialog, "Z").SetValue("5");
        click(dialog, wxID_OK);
    });
    editor.choose(GOTO_POSITION);
    EXPECT_EQ(ruled, (std::vector<std::string>{"2048", "12", "15"}));
    EXPECT_EQ(canvas.getFloor(), 5);
    const TilePoint centre = canvas.getScreenCenter();
    EXPECT_NEAR(centre.x, 300, 1);
    EXPECT_NEAR(centre.y, 400, 1);
    EXPECT_TRUE(editor.menus().isItemChecked(FLOOR_0 + 5));
}

TEST(EditCommands, SaveAsToANewNameThenReopenGivesTheSameMap)
{
    EditorSession editor;
    const std::string original = editor.sampleMap("castle.otbm");
    editor.start({original});
    const std::string before = dumpMap(workbench().getCurrentDocument()->getMap());
    ASSERT_GT(workbench().getCurrentDocument()->getMap().getTileCount(), 0u);

    const std::string copy = editor.folder().file("copy.otbm");
    answerFileChooserWith(editor, copy);
    editor.choose(SAVE_AS);
    EXPECT_EQ(editor.dialogs.titles(), std::vector<std::string>{"Save As..."});
    EXPECT_EQ(editor.frame().GetTitle().utf8_string(), "copy.otbm - Ostrel's Map Editor");
    EXPECT_EQ(editor.menus().recentFiles().front(), copy);

    editor.choose(CLOSE);
    ASSERT_EQ(editor.tabs().getTabCount(), 0);
    answerFileChooserWith(editor, copy);
    editor.choose(OPEN);
    ASSERT_EQ(editor.tabs().getTabCount(), 1);
    EXPECT_EQ(editor.frame().GetTitle().utf8_string(), "copy.otbm - Ostrel's Map Editor");
    EXPECT_EQ(dumpMap(workbench().getCurrentDocument()->getMap()), before);
    for (const DialogAnswerer::Shown& shown : editor.dialogs.shown) {
        EXPECT_NE(shown.title, "Error") << shown.message;
    }
}
