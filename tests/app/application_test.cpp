// The editor as a user starts, uses and leaves it, under a real display.
#include "editor_session.h"

#include "editing/map_document.h"
#include "files/save_recovery_record.h"
#include "model/settings.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "gui/list_dialog.h"
#include "shell/main_frame.h"
#include "shell/main_menu_bar.h"
#include "support/file_contents.h"
#include "support/scoped_environment.h"
#include "support/scripted_front_end.h"
#include "view/map_tabbook.h"

#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace MenuAction;

// A plain start must get by without a single dialog and end with one new map, the full menu bar
// and the status fields in place.
TEST(Application, StartsOnTheSampleClientWithAnUntitledMap)
{
    EditorSession editor;
    MainFrame& frame = editor.start();
    EXPECT_EQ(frame.GetTitle().utf8_string(), "Untitled-1.otbm - Ostrel's Map Editor");
    EXPECT_TRUE(frame.IsShown());
    // The streamed title is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(editor.dialogs.shown.empty()) << editor.dialogs.shown.front().title;
    EXPECT_EQ(editor.tabs().getTabCount(), 1);
    EXPECT_EQ(frame.GetMenuBar()->GetMenuCount(), 8u);
    wxStatusBar& status = *frame.GetStatusBar();
    EXPECT_EQ(status.GetFieldsCount(), 3);
    // The welcome text fits its field in the frame's first size.
    wxRect messageField;
    ASSERT_TRUE(status.GetFieldRect(0, messageField));
    // Measured in the status bar's own font, so the check holds for whatever font the display
    // gives.
    EXPECT_LT(status.GetTextExtent("Welcome to Ostrel's Map Editor 2.1").x, messageField.width);
    // The sample client is loaded: a fresh map can be saved but not undone.
    EXPECT_TRUE(editor.menus().isItemEnabled(SAVE));
    EXPECT_TRUE(editor.menus().isItemEnabled(NEW_PALETTE));
    EXPECT_FALSE(editor.menus().isItemEnabled(UNDO));
    EXPECT_FALSE(editor.menus().isItemEnabled(PASTE));
    // The floor items are numbered in a row from FLOOR_0, so this is the item of floor 7, the one
    // a new map opens on.
    EXPECT_TRUE(editor.menus().isItemChecked(FLOOR_0 + 7));
}

// The map named on the command line takes the place of the untitled one, so there is still one
// tab, and the map enters the recent files.
TEST(Application, StartedWithAMapPathShowsThatMap)
{
    EditorSession editor;
    const std::string map = editor.sampleMap("castle.otbm");
    MainFrame& frame = editor.start({map});
    EXPECT_EQ(frame.GetTitle().utf8_string(), "castle.otbm - Ostrel's Map Editor");
    EXPECT_EQ(editor.tabs().getTabCount(), 1);
    EXPECT_EQ(editor.menus().recentFiles(), std::vector<std::string>{map});
    EXPECT_TRUE(editor.dialogs.shown.empty());
}

TEST(Application, ACorruptMapGivesOneErrorAndLeavesTabsAndRecentFiles)
{
    EditorSession editor;
    editor.start();
    const std::string corrupt = editor.folder().file("corrupt.otbm");
    // The file exists and begins like a map, so it is the loading that fails and not the search
    // for the file.
    writeFile(corrupt, std::string("OTBM but nothing more"));
    // The recent-files menu is the user's way to a file without a chooser.
    editor.menus().addRecentFile(corrupt);
    // Taken after the entry was added, so the comparison at the end shows that the failed load
    // left the list alone.
    const std::vector<std::string> recent = editor.menus().recentFiles();
    // The first recent file has the base id itself; sending its menu event to the frame does what
    // a click on the entry would.
    wxCommandEvent choose(wxEVT_MENU, RECENT_FILE_ID_BASE);
    editor.frame().GetEventHandler()->ProcessEvent(choose);
    editor.settle();
    EXPECT_EQ(editor.dialogs.titles(), std::vector<std::string>{"Error"});
    EXPECT_EQ(editor.tabs().getTabCount(), 1);
    EXPECT_EQ(editor.frame().GetTitle().utf8_string(), "Untitled-1.otbm - Ostrel's Map Editor");
    EXPECT_EQ(editor.menus().recentFiles(), recent);
}

TEST(Application, AChangedMapsCloseButtonAsksAndCancelKeepsTheTab)
{
    EditorSession editor;
    editor.start();
    editor.changeCurrentMap();
    EXPECT_EQ(editor.frame().GetTitle().utf8_string(), "Untitled-1.otbm* - Ostrel's Map Editor");
    wxAuiNotebook* notebook = editor.tabs().notebook();
    // Built by hand in place of a click on the page's close button. Processing it runs the tab
    // book's handler but removes no page by itself, so the veto is read from the event.
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
    close.SetSelection(0);
    close.SetEventObject(notebook);
    // The answer must be waiting before the event is processed, since the question comes up inside
    // that call.
    editor.dialogs.answers.push_back(wxID_CANCEL);
    notebook->GetEventHandler()->ProcessEvent(close);
    EXPECT_FALSE(close.IsAllowed());
    ASSERT_EQ(editor.dialogs.shown.size(), 1u);
    EXPECT_EQ(editor.dialogs.shown[0].title, "Save changes");
    EXPECT_EQ(editor.dialogs.shown[0].message, "Do you want to save your changes to \"Untitled-1.otbm\"?");
    EXPECT_EQ(editor.tabs().getTabCount(), 1);
}

// Tries both ways out, the menu command and the window's close box; each must ask, and Cancel must
// leave the changed map open.
TEST(Application, ExitWithAChangedMapAndCancelKeepsRunning)
{
    EditorSession editor;
    editor.start();
    editor.changeCurrentMap();
    editor.dialogs.answers.push_back(wxID_CANCEL);
    editor.choose(EXIT);
    EXPECT_EQ(editor.dialogs.titles(), std::vector<std::string>{"Save changes"});
    // An ASSERT, because the lines below reach into the frame and would use a destroyed window if
    // the editor had closed.
    ASSERT_TRUE(editor.frameAlive());
    EXPECT_EQ(editor.tabs().getTabCount(), 1);
    EXPECT_TRUE(workbench().maps().getCurrentDocument()->getMap().hasChanged());
    // The window's close box asks the same, and Cancel vetoes it.
    editor.dialogs.answers.push_back(wxID_CANCEL);
    // Close answers false when the close was vetoed.
    EXPECT_FALSE(editor.frame().Close());
    // A closed frame is destroyed by a later event and not inside Close, so pending events run
    // before the last look.
    EditorSession::settle();
    EXPECT_TRUE(editor.frameAlive());
}

// Lays out what a save stopped halfway leaves behind: the complete map under a name ending in "~",
// a partial file under the real name, and a record that points to the complete one. Yes must put
// the complete map back and still keep the partial file.
TEST(Application, APlantedCrashRecordShowsEditorCrashedAndYesRestoresTheMap)
{
    EditorSession editor;
    const std::string map = editor.sampleMap("castle.otbm");
    fs::rename(map, map + "~");
    writeFile(map, std::string("half a map"));
    // The portable editor's per-user data folder.
    const fs::path userData = editor.folder().path() / "data" / "user" / "data";
    fs::create_directories(userData);
    const std::string record = saveRecoveryRecordPath(userData.string() + "/");
    // The first line names the complete map; the lines after it are left empty.
    writeFile(record, map + "~\n\n\n");
    // Queued before the start, because the question comes up during start-up.
    editor.dialogs.answers.push_back(wxID_YES);
    MainFrame& frame = editor.start();
    // The question, then where the file the stopped save had written is kept.
    EXPECT_EQ(editor.dialogs.titles(), (std::vector<std::string>{"Editor Crashed", "Editor Crashed"}));
    EXPECT_EQ(frame.GetTitle().utf8_string(), "castle.otbm - Ostrel's Map Editor");
    EXPECT_FALSE(fs::exists(map + "~"));
    EXPECT_FALSE(fs::exists(record));
    int keptCopies = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(map).parent_path())) {
        const std::string name = entry.path().filename().string();
        // The copy's exact name is left open: a file counts when it begins with "castle.", is not
        // the map itself and holds the partial text, which rules out the sample's side files.
        if (name.rfind("castle.", 0) == 0 && name != "castle.otbm" && readFile(entry.path()) == "half a map") {
            ++keptCopies;
        }
    }
    EXPECT_EQ(keptCopies, 1);
    EXPECT_EQ(editor.tabs().getTabCount(), 1);
}

TEST(Application, ANewViewSharesTheMapAndClosingOneOfTwoViewsAsksNothing)
{
    EditorSession editor;
    editor.start();
    // Without a change no view would ask anything, and the test would prove nothing about the
    // second view.
    editor.changeCurrentMap();
    editor.choose(NEW_VIEW);
    ASSERT_EQ(editor.tabs().getTabCount(), 2);
    EXPECT_EQ(editor.frame().GetStatusBar()->GetStatusText(0).utf8_string(), "Created newd view");
    wxAuiNotebook* notebook = editor.tabs().notebook();
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
    // Page 1 is the new view, which was added after the first; the document is still held by page
    // 0.
    close.SetSelection(1);
    close.SetEventObject(notebook);
    notebook->GetEventHandler()->ProcessEvent(close);
    EXPECT_TRUE(close.IsAllowed());
    EXPECT_TRUE(editor.dialogs.shown.empty());
}

TEST(Application, AWindowSizeOfZeroFromTheSettingsStillMakesAUsableWindow)
{
    EditorSession editor;
    {
        std::string settingsText = readFile(editor.folder().path() / "qiv.cfg");
        // Appended to the session's own settings file before the start, since start-up is what
        // reads it.
        settingsText += "[Window]\nWINDOW_WIDTH=0\nWINDOW_HEIGHT=-5\n";
        writeFile(editor.folder().path() / "qiv.cfg", settingsText);
    }
    MainFrame& frame = editor.start();
    // Makes sure the zero was really read; otherwise a default size could pass the checks below
    // unnoticed.
    ASSERT_EQ(settings().getInteger(SettingId::WINDOW_WIDTH), 0);
    const wxSize size = frame.GetSize();
    EXPECT_GE(size.x, 320);
    EXPECT_GE(size.y, 240);
}

TEST(Application, ListAndTextDialogs)
{
    EditorSession editor;
    editor.start();
    // An empty list opens no dialog, so the three calls here give only two titles below.
    workbench().frontEnd().showListDialog("Map loader errors", {});
    workbench().frontEnd().showListDialog("Map loader errors", {"a\nb", "second"});
    showTextDialogWithParent(&editor.frame(), "Extensions", "long text");
    ASSERT_EQ(editor.dialogs.titles(), (std::vector<std::string>{"Map loader errors", "Extensions"}));
    // An entry with a line break is split, so the two entries become three rows.
    EXPECT_EQ(editor.dialogs.shown[0].rows, (std::vector<std::string>{"a", "b", "second"}));
    EXPECT_EQ(editor.dialogs.shown[1].text, "long text");
}

TEST(Application, StartedWithARelativeMapPathOpensAndRemembersItsFullPath)
{
    EditorSession editor;
    const std::string map = editor.sampleMap("castle.otbm");
    // Declared after the session and so destroyed before it: the old working directory is back
    // before the session is torn down.
    ScopedWorkingDirectory inFolder(editor.folder().path());
    editor.start({"./castle.otbm"});
    EXPECT_EQ(editor.tabs().getTabCount(), 1);
    // The same file named relatively and in full must end as one path, or the recent files could
    // list it twice.
    EXPECT_EQ(workbench().maps().getCurrentDocument()->getMap().getPath(), map);
    EXPECT_EQ(editor.menus().recentFiles(), std::vector<std::string>{map});
}

// Covers two things the recent files must bear: a path that is not valid UTF-8, and a blank entry
// ahead of a good one.
TEST(Application, TheRecentFilesOpenALatin1FolderOnceAndSkipAnEntryOfNoText)
{
    EditorSession editor;
    const std::string written = editor.sampleMap("castle.otbm");
    // "café" in Latin-1: no UTF-8 text, but a folder name Linux allows.
    const fs::path folder = editor.folder().path() / "caf\xe9";
    fs::create_directories(folder);
    // Moves the map together with its side files, whose names begin alike; the new folder is met
    // here too but does not match.
    for (const fs::directory_entry& entry : fs::directory_iterator(editor.folder().path())) {
        if (entry.path().filename().string().rfind("castle", 0) == 0) {
            fs::rename(entry.path(), folder / entry.path().filename());
        }
    }
    const std::string map = (folder / "castle.otbm").string();
    ASSERT_TRUE(fs::is_regular_file(map)) << written;
    editor.start();
    // A list whose first entry holds no text, as an earlier run could leave it.
    editor.menus().addRecentFile(map);
    editor.menus().saveRecentFiles();
    // Shifts the saved path to the second place and blanks the first, so that loading has to skip
    // an entry to reach the map.
    wxConfigBase::Get()->Write("file2", wxConfigBase::Get()->Read("file1"));
    wxConfigBase::Get()->Write("file1", wxString());
    EditorSession::settle();
    editor.menus().loadRecentFiles();
    ASSERT_EQ(editor.menus().recentFiles(), std::vector<std::string>{map});
    // The first round loads the map from the list, and the second chooses it again while it is
    // open.
    for (int opening = 0; opening < 2; ++opening) {
        wxCommandEvent choose(wxEVT_MENU, RECENT_FILE_ID_BASE);
        editor.frame().GetEventHandler()->ProcessEvent(choose);
        editor.settle();
        EXPECT_TRUE(editor.dialogs.shown.empty()) << editor.dialogs.shown.front().title;
        // The untouched new map gave way; the second choice shows the same tab.
        EXPECT_EQ(editor.tabs().getTabCount(), 1) << opening;
        EXPECT_EQ(workbench().maps().getCurrentDocument()->getMap().getPath(), map);
    }
    EXPECT_EQ(editor.menus().recentFiles(), std::vector<std::string>{map});
}

// The menu item depends on the address in the settings: with one it is enabled and hands the
// address on, without one it is disabled.
TEST(Application, GotoWebsiteHandsTheSiteToTheFrontEndAndNeedsAnAddress)
{
    EditorSession editor;
    editor.start();
    settings().setString(SettingId::PRODUCT_WEBSITE, "https://editor.example.org/");
    // Items are enabled and disabled in update, so a changed setting shows in the menu only after
    // this call.
    editor.menus().update();
    EXPECT_TRUE(editor.menus().isItemEnabled(GOTO_WEBSITE));
    {
        // In place of the browser: the scripted front end records the address.
        ScopedScriptedFrontEnd frontEnd;
        editor.choose(GOTO_WEBSITE);
        EXPECT_EQ(frontEnd->openedWebPages, std::vector<std::string>{"https://editor.example.org/"});
    }
    settings().setString(SettingId::PRODUCT_WEBSITE, "");
    editor.menus().update();
    EXPECT_FALSE(editor.menus().isItemEnabled(GOTO_WEBSITE));
    EXPECT_TRUE(editor.dialogs.shown.empty());
}
