// The About window as the ABOUT command opens it: its text, the keys that
// turn it into a game, the game's end with the window, and the licence view.
#include "editor_session.h"

#include "gui/about_window.h"
#include "gui/core/about_text.h"
#include "gui/game_panel.h"
#include "model/path_text.h"
#include "shell/core/menu_action.h"
#include "shell/main_menu_bar.h"

#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace MenuAction;

namespace {

// A key as the window's key hook meets it, whichever window has the focus.
void pressKey(wxDialog& window, int keyCode)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = keyCode;
    key.SetEventObject(&window);
    // Processed at once and not queued, so a test can check the key's effect on the next line.
    window.GetEventHandler()->ProcessEvent(key);
}

std::string staticText(wxWindow& window)
{
    // Takes the first direct child that is a static text; texts nested deeper are not looked at.
    for (wxWindow* child : window.GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            return text->GetLabel().utf8_string();
        }
    }
    return {};
}

// Waits for the closed window to be destroyed, as the event loop does it.
bool aboutWindowGone()
{
    return EditorSession::runEventsUntil([] {
        // A closed window stays in the toolkit's list until it is really destroyed, so a hidden
        // one still counts as there.
        return std::none_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(),
                            [](wxWindow* window) { return dynamic_cast<AboutWindow*>(window); });
    });
}

class AboutWindowTest : public testing::Test {
protected:
    void SetUp() override { editor.start(); }
    EditorSession editor;
};

} // namespace

// Opens the window twice in one session: the first run starts a game and closes in the middle of
// it, the second must begin with the text again and can start the other game.
TEST_F(AboutWindowTest, TheKeyTStartsOneGameThatEndsWithTheWindowAndTheNextAboutShowsTheTextAgain)
{
    editor.menus().update();
    EXPECT_TRUE(editor.menus().isItemEnabled(ABOUT));
    bool sawWindow = false;
    // Becomes null when the panel is destroyed, so it can be asked after the window is gone, when
    // a plain pointer would dangle.
    wxWeakRef<GamePanel> gamePanel;
    // Queued before the command is chosen, because the modal window holds up that call until it is
    // closed.
    editor.dialogs.actions.push_back([&](wxDialog& dialog) {
        auto* about = dynamic_cast<AboutWindow*>(&dialog);
        ASSERT_NE(about, nullptr);
        // A failed ASSERT leaves only this lambda, so the flag tells the test body that the right
        // window came.
        sawWindow = true;
        // Searching backwards from position 0 can match only at the start, so 0 means the text
        // begins with these lines, whatever follows them.
        EXPECT_EQ(staticText(dialog).rfind("This is an OpenTibia Map Editor created by Ostrel.\nVersion 2.1 for Linux\n", 0),
                  0u);
        EXPECT_EQ(about->gamePanel(), nullptr);

        pressKey(dialog, 'T');
        GamePanel* panel = about->gamePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(dialog.GetTitle(), "Ostrel's Tetris : 0 points  0 lines");
        EXPECT_TRUE(panel->isTimerRunning());
        EXPECT_EQ(dialog.FindWindow(wxID_OK), nullptr) << "the OK button goes with the text";
        gamePanel = panel;
        // Neither a second t nor an s starts another game.
        pressKey(dialog, 'T');
        pressKey(dialog, 'S');
        EXPECT_EQ(about->gamePanel(), panel);
        EXPECT_EQ(dialog.GetTitle(), "Ostrel's Tetris : 0 points  0 lines");

        dialog.Close();
        // Closing ends the modal state but destroys the window later, so the panel may still be
        // asked here.
        EXPECT_FALSE(panel->isTimerRunning());
        EXPECT_FALSE(dialog.IsModal());
    });
    editor.choose(ABOUT);
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(aboutWindowGone());
    EXPECT_FALSE(gamePanel) << "the game went with its window";
    EXPECT_TRUE(editor.dialogs.actions.empty());

    editor.dialogs.actions.push_back([](wxDialog& dialog) {
        auto* about = dynamic_cast<AboutWindow*>(&dialog);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->gamePanel(), nullptr);
        EXPECT_EQ(dialog.GetTitle(), "About");
        pressKey(dialog, 'S');
        EXPECT_EQ(dialog.GetTitle(), "Ostrel's Snake : 3 segments");
        pressKey(dialog, WXK_ESCAPE);
        EXPECT_FALSE(dialog.IsModal());
    });
    editor.choose(ABOUT);
    EXPECT_TRUE(editor.dialogs.actions.empty());
    EXPECT_TRUE(aboutWindowGone());
}

TEST_F(AboutWindowTest, WithoutCopyingTxtBesideTheProgramTheLicenceViewSaysSo)
{
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    // The test means nothing with a licence file in place, so one lying beside the test program
    // stops it here.
    ASSERT_FALSE(std::filesystem::exists(pathFromWxString(program.GetPath()) + "/COPYING.txt"));
    editor.dialogs.fillers.push_back([](DialogAnswerer& answerer, wxDialog& dialog) {
        // Other dialogs, such as the licence view that the button opens, are turned down with
        // false.
        if (!dynamic_cast<AboutWindow*>(&dialog)) {
            return false;
        }
        answerer.press(dialog, ABOUT_LICENSE_ID);
        return true;
    });
    editor.choose(ABOUT);
    EXPECT_TRUE(editor.dialogs.fillers.empty());
    // The licence view opens from inside the About window yet stands first in the list, so index 0
    // below is its text.
    ASSERT_EQ(editor.dialogs.titles(), (std::vector<std::string>{"License", "About"}));
    EXPECT_EQ(editor.dialogs.shown[0].text, "The COPYING.txt file is not available.");
    EXPECT_TRUE(aboutWindowGone());
}
