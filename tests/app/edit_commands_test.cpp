// The Edit menu's commands and the file commands as a user chooses them:
// undo and redo of a drawn tile, go to position through its dialog, and a
// map saved under a new name that opens again unchanged.
#include "editor_session.h"
#include "dialog_controls.h"

#include "editing/brush_registry.h"
#include "editing/copy_buffer.h"
#include "editing/map_document.h"
#include "files/map_dump.h"
#include "model/settings.h"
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
#include <wx/filedlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <chrono>

using namespace MenuAction;

namespace {

std::string statusText(const MainFrame& frame)
{
    return frame.GetStatusBar()->GetStatusText(0).utf8_string();
}

bool hasGround(const Position& position)
{
    const Tile* tile = workbench().maps().getCurrentDocument()->getMap().getTile(position);
    return tile && tile->ground;
}

// Sets the field's text as a paste over all of it does, and lets the field
// rewrite it.
void type(wxDialog& dialog, const char* name, const char* text)
{
    field(dialog, name).SetValue(text);
    wxTheApp->ProcessPendingEvents();
}

void press(wxWindow& window, int keyCode, bool shift = false)
{
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = keyCode;
    key.SetShiftDown(shift);
    key.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(key);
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
        // The native chooser takes the folder in its own time; a minute at
        // most, so that a fault fails instead of hanging.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (chooser->GetPath().utf8_string() != path && std::chrono::steady_clock::now() < giveUp) {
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
    workbench().brush().selectBrush(grass);
    MapDocument& document = *workbench().maps().getCurrentDocument();
    const Position at(1000, 1000, 7);
    std::vector<Position> ring;
    document.applyBrushWithBorders(workbench().brush().brushContext(), {at}, ring, false, true);
    editor.settle();
    ASSERT_TRUE(hasGround(at));
    EXPECT_TRUE(menus.isItemEnabled(UNDO));
    EXPECT_FALSE(menus.isItemEnabled(REDO));

    editor.choose(UNDO);
    EXPECT_EQ(statusText(frame), "Undo action");
    EXPECT_FALSE(hasGround(at));
    EXPECT_FALSE(menus.isItemEnabled(UNDO));
    EXPECT_TRUE(menus.isItemEnabled(REDO));
    // Nothing was selected: the brush stays in use.
    EXPECT_EQ(workbench().brush().getEditMode(), DRAWING_MODE);

    editor.choose(REDO);
    EXPECT_EQ(statusText(frame), "Redo action");
    EXPECT_TRUE(hasGround(at));
    EXPECT_TRUE(menus.isItemEnabled(UNDO));
    EXPECT_FALSE(menus.isItemEnabled(REDO));
    // At the end of the history REDO does nothing.
    workbench().frontEnd().setStatusText("drawn");
    editor.choose(REDO);
    EXPECT_EQ(statusText(frame), "drawn");
    EXPECT_TRUE(hasGround(at));
}

TEST(EditCommands, AnUndoThatBringsBackASelectionSwitchesToSelectionMode)
{
    EditorSession editor;
    editor.start();
    workbench().brush().switchToSelectionMode();
    MapDocument& document = *workbench().maps().getCurrentDocument();
    BrushContext grass = workbench().brush().brushContext();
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
    workbench().brush().switchToDrawingMode();
    ASSERT_TRUE(selection.empty());
    ASSERT_EQ(workbench().brush().getEditMode(), DRAWING_MODE);
    editor.settle();
    editor.choose(UNDO);
    EXPECT_EQ(selection.size(), 1u);
    EXPECT_EQ(workbench().brush().getEditMode(), SELECTION_MODE);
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
        type(dialog, "X", "0");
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
    long caretAfterLetter = -1;
    editor.dialogs.actions.push_back([&ruled, &caretAfterLetter](wxDialog& dialog) {
        type(dialog, "X", "5000");
        type(dialog, "Z", "99");
        type(dialog, "Y", "12ab");
        // A letter typed into the middle leaves the text and the caret as they were.
        field(dialog, "Y").SetInsertionPoint(1);
        field(dialog, "Y").WriteText("q");
        wxTheApp->ProcessPendingEvents();
        caretAfterLetter = field(dialog, "Y").GetInsertionPoint();
        ruled = {field(dialog, "X").GetValue().utf8_string(), field(dialog, "Y").GetValue().utf8_string(),
                 field(dialog, "Z").GetValue().utf8_string()};
        type(dialog, "X", "300");
        type(dialog, "Y", "99999999999999999999");
        type(dialog, "Y", "400");
        type(dialog, "Z", "5");
        click(dialog, wxID_OK);
    });
    editor.choose(GOTO_POSITION);
    EXPECT_EQ(ruled, (std::vector<std::string>{"2048", "12", "15"}));
    EXPECT_EQ(caretAfterLetter, 1);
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
    const std::string before = dumpMap(workbench().maps().getCurrentDocument()->getMap());
    ASSERT_GT(workbench().maps().getCurrentDocument()->getMap().getTileCount(), 0u);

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
    EXPECT_EQ(dumpMap(workbench().maps().getCurrentDocument()->getMap()), before);
    for (const DialogAnswerer::Shown& shown : editor.dialogs.shown) {
        EXPECT_NE(shown.title, "Error") << shown.message;
    }
}

TEST(EditCommands, CutAndCopyTakeTheSelectionOnlyInSelectionModeAndPasteFollowsTheCursor)
{
    EditorSession editor;
    editor.start();
    MainMenuBar& menus = editor.menus();
    MapDocument& document = *workbench().maps().getCurrentDocument();
    workbench().brush().selectBrush(brushRegistry().getBrush("grass"));
    const Position at(700, 700, 7);
    std::vector<Position> ring;
    document.applyBrushWithBorders(workbench().brush().brushContext(), {at}, ring, false, true);
    Selection& selection = document.getSelection();
    selection.start();
    selection.addTile(document.getMap().getTile(at));
    selection.finish();
    editor.settle();

    // A brush is current: cut and copy are offered but take nothing.
    ASSERT_EQ(workbench().brush().getEditMode(), DRAWING_MODE);
    EXPECT_TRUE(menus.isItemEnabled(CUT));
    editor.choose(CUT);
    editor.choose(COPY);
    EXPECT_TRUE(hasGround(at));
    EXPECT_EQ(workbench().getCopyBuffer().getTiles().getTileCount(), 0u);
    EXPECT_FALSE(menus.isItemEnabled(PASTE));

    workbench().brush().switchToSelectionMode();
    editor.choose(COPY);
    EXPECT_TRUE(hasGround(at));
    EXPECT_GT(workbench().getCopyBuffer().getTiles().getTileCount(), 0u);
    EXPECT_TRUE(menus.isItemEnabled(PASTE));
    editor.choose(CUT);
    EXPECT_FALSE(hasGround(at));

    // Pasting from drawing mode: selection mode, nothing selected, and the
    // buffer's tiles drawn under the cursor.
    workbench().brush().selectBrush(brushRegistry().getBrush("grass"));
    editor.choose(PASTE);
    EXPECT_EQ(workbench().brush().getEditMode(), SELECTION_MODE);
    EXPECT_TRUE(workbench().brush().isPasting());
    EXPECT_EQ(workbench().brush().getSecondaryMap(), &workbench().getCopyBuffer().getTiles());
    EXPECT_TRUE(selection.empty());
}

TEST(EditCommands, AutomagicBorderizeReloadAndPreferences)
{
    EditorSession editor;
    MainFrame& frame = editor.start();
    MainMenuBar& menus = editor.menus();
    EXPECT_TRUE(menus.isItemEnabled(PREFERENCES));

    ASSERT_TRUE(menus.isItemChecked(AUTOMAGIC));
    menus.checkItem(AUTOMAGIC, false);
    editor.choose(AUTOMAGIC);
    EXPECT_EQ(statusText(frame), "Automagic disabled.");
    EXPECT_EQ(settings().getInteger(SettingId::USE_AUTOMAGIC), 0);
    EXPECT_EQ(settings().getInteger(SettingId::BORDER_IS_GROUND), 0);
    menus.checkItem(AUTOMAGIC, true);
    editor.choose(AUTOMAGIC);
    EXPECT_EQ(statusText(frame), "Automagic enabled.");
    EXPECT_EQ(settings().getInteger(SettingId::BORDER_IS_GROUND), 1);

    // Whole-map borderize asks first; No leaves the map untouched.
    MapDocument& document = *workbench().maps().getCurrentDocument();
    document.getMap().clearChanged();
    editor.dialogs.answers = {wxID_NO};
    editor.choose(BORDERIZE_MAP);
    ASSERT_EQ(editor.dialogs.shown.size(), 1u);
    EXPECT_EQ(editor.dialogs.shown[0].title, "Borderize Map");
    EXPECT_EQ(editor.dialogs.shown[0].message,
              "Are you sure you want to borderize the entire map (this action cannot be undone)?");
    EXPECT_FALSE(document.getMap().hasChanged());

    // Reloading the loaded release shows nothing, keeps the map open and
    // its brushes usable.
    editor.dialogs.shown.clear();
    editor.choose(RELOAD_DATA);
    EXPECT_TRUE(editor.dialogs.shown.empty()) << editor.dialogs.shown.front().title;
    ASSERT_EQ(workbench().maps().getCurrentDocument(), &document);
    Brush* grass = brushRegistry().getBrush("grass");
    ASSERT_NE(grass, nullptr);
    workbench().brush().selectBrush(grass);
    std::vector<Position> ring;
    document.applyBrushWithBorders(workbench().brush().brushContext(), {Position(800, 800, 7)}, ring, false, true);
    EXPECT_TRUE(hasGround(Position(800, 800, 7)));
}

TEST(EditCommands, TabAndShiftTabMoveThroughTheGotoFields)
{
    EditorSession editor;
    editor.start();
    // Where the focus is after each key, by window name or id.
    std::vector<std::string> focus;
    std::string selectedX;
    std::string typedX;
    const auto focusedName = [] {
        wxWindow* focused = wxWindow::FindFocus();
        if (!focused) {
            return std::string("none");
        }
        return focused->GetId() == wxID_OK ? std::string("OK") : focused->GetName().utf8_string();
    };
    editor.dialogs.actions.push_back([&](wxDialog& dialog) {
        field(dialog, "Y").SetFocus();
        press(field(dialog, "Y"), WXK_TAB, true);
        focus.push_back(focusedName());
        selectedX = field(dialog, "X").GetStringSelection().utf8_string();
        field(dialog, "Z").SetFocus();
        press(field(dialog, "Z"), WXK_TAB);
        focus.push_back(focusedName());
        // Space moves on as well, and types nothing.
        field(dialog, "X").SetFocus();
        press(field(dialog, "X"), WXK_SPACE);
        focus.push_back(focusedName());
        typedX = field(dialog, "X").GetValue().utf8_string();
    });
    editor.choose(GOTO_POSITION);
    EXPECT_EQ(focus, (std::vector<std::string>{"X", "OK", "Y"}));
    EXPECT_EQ(selectedX, "1024");
    EXPECT_EQ(typedX, "1024");
}
