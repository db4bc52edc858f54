// The Preferences window as a user works it through the File menu: a change
// applied with OK takes effect in the running editor and is there again
// after a restart, Cancel keeps what Apply wrote, the restart notice comes
// only for the memcached-sprites switch, a client folder that does not exist
// is told, and the speeds keep their values under a German locale.
#include "editor_session.h"

#include "gui/brush_icon_box.h"
#include "gui/brush_list_box.h"
#include "gui/brush_palette_panel.h"
#include "gui/brush_panel.h"
#include "gui/palette_window.h"
#include "gui/preferences_window.h"
#include "model/settings.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_menu_bar.h"
#include "support/file_contents.h"

#include <wx/checkbox.h>
#include <wx/choicebk.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <stdexcept>
#include <string>

using namespace MenuAction;

namespace {

// A control of the window: a labelled one by its label, a check box by its text.
template <typename Control>
Control& control(wxDialog& dialog, const char* name)
{
    // FindWindowByName falls back to the label when no window has the name, which is why a label
    // can be passed here. dynamic_cast lets null through, so a missing window and one of another
    // class end in the same failure with the name printed.
    auto* found = dynamic_cast<Control*>(wxWindow::FindWindowByName(wxString::FromUTF8(name), &dialog));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Depth first in child order: the first box with the text wins, and null means none in the whole
// subtree. GetLabelText drops the mnemonic ampersands, so the text is given as the user reads it.
wxCheckBox* findCheckBox(wxWindow& parent, const std::string& text)
{
    for (wxWindow* child : parent.GetChildren()) {
        if (auto* box = dynamic_cast<wxCheckBox*>(child); box && box->GetLabelText().utf8_string() == text) {
            return box;
        }
        if (wxCheckBox* inside = findCheckBox(*child, text)) {
            return inside;
        }
    }
    return nullptr;
}

// Throws where a test body would use ASSERT, as that macro needs a function returning void and
// there is no box to bind the reference to.
wxCheckBox& checkBox(wxDialog& dialog, const std::string& text)
{
    wxCheckBox* box = findCheckBox(dialog, text);
    if (!box) {
        throw std::runtime_error("no check box \"" + text + "\"");
    }
    return *box;
}

void setFolder(wxDialog& dialog, const char* label, const std::string& folder)
{
    // GetTextCtrl gives a control only for a picker created with a text field. SetValue sends the
    // text event that typing would send, so the picker takes over the new path.
    control<wxDirPickerCtrl>(dialog, label).GetTextCtrl()->SetValue(wxString::FromUTF8(folder));
}

// The next Preferences window is filled as the user does, then the button pressed.
void onPreferences(EditorSession& editor, std::function<void(wxDialog&)> fill, int button)
{
    // The filler runs later, while the window is open, so fill and button are captured by value
    // and the call has to come before the menu item is chosen. Anything a fill captures by
    // reference must live until then. False tells that the dialog is not the Preferences window.
    editor.dialogs.fillers.push_back([fill, button](DialogAnswerer& answerer, wxDialog& dialog) {
        if (!dynamic_cast<PreferencesWindow*>(&dialog)) {
            return false;
        }
        fill(dialog);
        answerer.press(dialog, button);
        return true;
    });
}

// The frame goes away while events are handled, not within choose, so the loop is run until it is
// gone; only then may the test start the editor again. A failing ASSERT leaves this helper alone,
// and the calling test goes on.
void closeEditor(EditorSession& editor)
{
    editor.choose(EXIT);
    ASSERT_TRUE(EditorSession::runEventsUntil([&editor] { return !editor.frameAlive(); }));
}

// The terrain page's brushes as the active palette lists them.
BrushBox* terrainBox()
{
    // Looked up afresh on each call and not to be kept over a change of style: the box is then of
    // another class, an icon box before and a list box after. The first tileset's page stands for
    // the whole terrain page.
    auto* palette = dynamic_cast<PaletteWindow*>(workbench().palettes().getActivePalette());
    EXPECT_NE(palette, nullptr);
    if (!palette) {
        return nullptr;
    }
    auto* terrain = dynamic_cast<BrushPalettePanel*>(palette->page(PaletteKind::Terrain));
    EXPECT_GT(terrain->tilesetBook()->GetPageCount(), 0u);
    return static_cast<BrushPanel*>(terrain->tilesetBook()->GetPage(0))->box();
}

// Serves as the lookup key for the control, so it has to match the window's label to the letter,
// colon included.
const char* const TERRAIN_STYLE = "Terrain Palette Style:";
const char* const NOTICE = "You must restart the editor for the changes to take effect.";

} // namespace

TEST(Preferences, AStyleChosenWithOkReachesThePalettesAndSurvivesARestart)
{
    EditorSession editor;
    editor.start();
    ASSERT_TRUE(editor.menus().isItemEnabled(PREFERENCES));
    // The starting point has to be the icon box, or finding the list box later would prove nothing
    // about the change.
    ASSERT_NE(dynamic_cast<BrushIconBox*>(terrainBox()), nullptr) << "large icons by default";
    onPreferences(editor, [](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Preferences");
        wxChoice& style = control<wxChoice>(dialog, TERRAIN_STYLE);
        EXPECT_EQ(style.GetStringSelection(), "Large Icons");
        // Index 2 is the entry "Listbox with Icons", as the second opening of the window shows,
        // and it is stored under the key "listbox".
        style.SetSelection(2);
    }, PREFERENCES_OK_ID);
    editor.choose(PREFERENCES);
    // An empty queue proves that the window came up and was filled; without this check the
    // expectations inside the filler could be skipped unnoticed.
    EXPECT_TRUE(editor.dialogs.fillers.empty());
    // gtest evaluates the streamed text only when the check fails, so front() is reached only with
    // an entry in the list.
    EXPECT_TRUE(editor.dialogs.shown.empty()) << editor.dialogs.shown.front().title;
    EXPECT_EQ(settings().getString(SettingId::PALETTE_TERRAIN_STYLE), "listbox");
    EXPECT_NE(dynamic_cast<BrushListBox*>(terrainBox()), nullptr);

    closeEditor(editor);
    // The settings object outlives the closed editor. Putting the old value back in memory means
    // that "listbox" can come only from what was stored.
    settings().setString(SettingId::PALETTE_TERRAIN_STYLE, "large icons");
    editor.start();
    EXPECT_EQ(settings().getString(SettingId::PALETTE_TERRAIN_STYLE), "listbox");
    EXPECT_NE(dynamic_cast<BrushListBox*>(terrainBox()), nullptr);
    onPreferences(editor, [](wxDialog& dialog) {
        EXPECT_EQ(control<wxChoice>(dialog, TERRAIN_STYLE).GetStringSelection(), "Listbox with Icons");
    }, PREFERENCES_CANCEL_ID);
    editor.choose(PREFERENCES);
    EXPECT_TRUE(editor.dialogs.fillers.empty());
}

// Apply leaves the window open, so both fillers are served by a single choice of the menu item:
// the first ends with Apply, the second meets the same window and cancels it. Merge paste is set
// before Apply and must stay, merge move after it and must be lost.
TEST(Preferences, CancelAfterApplyKeepsWhatApplyWrote)
{
    EditorSession editor;
    editor.start();
    onPreferences(editor, [](wxDialog& dialog) {
        control<wxSlider>(dialog, "Zoom speed: ").SetValue(30);
        checkBox(dialog, "Use merge paste").SetValue(true);
    }, PREFERENCES_APPLY_ID);
    onPreferences(editor, [](wxDialog& dialog) {
        // Applied already, and the window still shows what the user set.
        EXPECT_FLOAT_EQ(settings().getFloat(SettingId::ZOOM_SPEED), 3.0f);
        // The slider counts in tenths: position 30 is the stored speed 3.0.
        EXPECT_EQ(control<wxSlider>(dialog, "Zoom speed: ").GetValue(), 30);
        checkBox(dialog, "Use merge move").SetValue(true);
    }, PREFERENCES_CANCEL_ID);
    editor.choose(PREFERENCES);
    EXPECT_TRUE(editor.dialogs.fillers.empty());
    EXPECT_FLOAT_EQ(settings().getFloat(SettingId::ZOOM_SPEED), 3.0f);
    EXPECT_EQ(settings().getInteger(SettingId::MERGE_PASTE), 1);
    EXPECT_EQ(settings().getInteger(SettingId::MERGE_MOVE), 0);
    EXPECT_TRUE(editor.dialogs.shown.empty()) << editor.dialogs.shown.front().title;
}

TEST(Preferences, OnlyTheMemcachedSwitchAsksForARestart)
{
    EditorSession editor;
    editor.start();
    ASSERT_EQ(settings().getInteger(SettingId::USE_MEMCACHED_SPRITES), 0);
    onPreferences(editor, [](wxDialog& dialog) {
        // Two ordinary switches are turned first and must bring no message, so the notice further
        // down can be put down to the memcached switch alone.
        checkBox(dialog, "Use icon selection shadow").SetValue(false);
        checkBox(dialog, "Hide items when zoomed out").SetValue(true);
    }, PREFERENCES_OK_ID);
    editor.choose(PREFERENCES);
    EXPECT_TRUE(editor.dialogs.shown.empty()) << editor.dialogs.shown.front().title;

    onPreferences(editor, [](wxDialog& dialog) { checkBox(dialog, "Use memcached sprites").SetValue(true); },
                  PREFERENCES_OK_ID);
    editor.choose(PREFERENCES);
    ASSERT_EQ(editor.dialogs.titles(), std::vector<std::string>{"Notice"});
    EXPECT_EQ(editor.dialogs.shown[0].message, NOTICE);
    // The value in force stays until the next start.
    EXPECT_EQ(settings().getInteger(SettingId::USE_MEMCACHED_SPRITES), 0);
    // The switch has two settings, the value in force and the value to save. After OK they differ,
    // 0 against 1, so the running editor goes on with the old way of loading.
    EXPECT_EQ(settings().getInteger(SettingId::USE_MEMCACHED_SPRITES_TO_SAVE), 1);
}

TEST(Preferences, AClientFolderThatDoesNotExistIsToldOnOkAndKept)
{
    EditorSession editor;
    editor.start();
    // A path inside the session's own folder that nothing creates, so it is missing on every
    // machine. The filler may capture it by reference because the window is closed again before
    // the test ends.
    const std::string missing = editor.folder().file("no client here");
    onPreferences(editor, [&missing](wxDialog& dialog) { setFolder(dialog, "Version 8.40 search path", missing); },
                  PREFERENCES_OK_ID);
    editor.choose(PREFERENCES);
    ASSERT_EQ(editor.dialogs.titles(), std::vector<std::string>{"Warning"});
    EXPECT_NE(editor.dialogs.shown[0].message.find("Version 8.40 search path: \"" + missing + "\" does not exist."),
              std::string::npos)
        << editor.dialogs.shown[0].message;
    // The warning does not reject the entry: the folder is stored as typed.
    EXPECT_EQ(settings().getString(SettingId::TIBIA_DATA_DIR_840), missing);
}

TEST(Preferences, UnderAGermanLocaleTheSpeedsKeepTheirValuesThroughOkAndARestart)
{
    // setlocale returns null and changes nothing when the locale is not installed, so skipping
    // leaves nothing to restore. German writes a decimal comma, which would turn 1.4 into 1,4
    // wherever a number passes through the C locale.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        GTEST_SKIP() << "no German locale installed";
    }
    {
        // The inner block ends the session while the German locale is still set, so shutting down
        // is covered as well.
        EditorSession editor;
        editor.start();
        ASSERT_FLOAT_EQ(settings().getFloat(SettingId::ZOOM_SPEED), 1.4f);
        // Three OKs without a change send the speed through the slider and back each time. A
        // conversion that cut digits would creep from 1.4 to 1.3 and on, hence the exact
        // comparison after the loop.
        for (int press = 0; press < 3; ++press) {
            onPreferences(editor, [](wxDialog&) {}, PREFERENCES_OK_ID);
            editor.choose(PREFERENCES);
        }
        EXPECT_EQ(settings().getFloat(SettingId::ZOOM_SPEED), 1.4f);
        onPreferences(editor, [](wxDialog& dialog) {
            // The size comes from the slider and the sign from the check box: 52 tenths with the
            // scroll inversed is stored as -5.2.
            control<wxSlider>(dialog, "Scroll speed: ").SetValue(52);
            checkBox(dialog, "Use inversed scroll").SetValue(true);
        }, PREFERENCES_OK_ID);
        editor.choose(PREFERENCES);
        EXPECT_FLOAT_EQ(settings().getFloat(SettingId::SCROLL_SPEED), -5.2f);
        closeEditor(editor);
        const std::string stored = readFile(editor.folder().path() / "qiv.cfg");
        // The line break belongs to the search text: it makes sure that the value ends after 1.4,
        // so neither 1,4 nor 1.40000 would pass.
        EXPECT_NE(stored.find("ZOOM_SPEED=1.4\n"), std::string::npos) << stored;
        EXPECT_NE(stored.find("SCROLL_SPEED=-5.2\n"), std::string::npos) << stored;
        // Overwritten in memory so that -5.2 after the start must have been read from the file.
        settings().setFloat(SettingId::SCROLL_SPEED, 1.0f);
        editor.start();
        EXPECT_FLOAT_EQ(settings().getFloat(SettingId::SCROLL_SPEED), -5.2f);
        EXPECT_FLOAT_EQ(settings().getFloat(SettingId::ZOOM_SPEED), 1.4f);
    }
    // The locale belongs to the whole process and would otherwise carry over into the tests that
    // run after this one.
    std::setlocale(LC_ALL, "C");
}
