// The menus the main frame builds from menubar.xml, a real map opened the
// way a user opens one, and number formats under a German locale.
#include "editor_session.h"

#include "editing/map_document.h"
#include "model/item_type_table.h"
#include "model/settings.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "shell/main_menu_bar.h"
#include "support/file_contents.h"
#include "sample/sample_client.h"
#include "support/real_data.h"
#include "view/map_tabbook.h"

#include <wx/dialog.h>
#include <wx/menu.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>

namespace fs = std::filesystem;
using namespace MenuAction;

TEST(Menus, TheProgramsMenusLoadWithoutAWarningAndEveryHotkeyRuns)
{
    EditorSession editor;
    MainFrame& frame = editor.start();
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(editor.menus().load((sourceDirectory() / "data" / "menubar.xml").string(), error, warnings)) << error;
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    int withHotkey = 0;
    for (const MenuActionInfo& action : menuActions()) {
        const std::vector<wxMenuItem*>& items = editor.menus().itemsOf(action.id);
        ASSERT_EQ(items.size(), 1u) << action.name;
        if (items[0]->GetItemLabel().Contains("\t")) {
            ++withHotkey;
            EXPECT_NE(std::unique_ptr<wxAcceleratorEntry>(items[0]->GetAccel()), nullptr) << action.name;
        }
    }
    EXPECT_GT(withHotkey, 40);
    EXPECT_EQ(frame.GetMenuBar()->GetMenuLabelText(0), "File");
}

TEST(Menus, ViewSwitchesFloorsAndSelectionModesFollowTheSettings)
{
    EditorSession editor;
    editor.start();
    MainMenuBar& menus = editor.menus();
    // SHOW_EXTRA is stored inverted: its default 1 shows unchecked.
    EXPECT_FALSE(menus.isItemChecked(SHOW_EXTRA));
    EXPECT_TRUE(menus.isItemChecked(SHOW_ALL_FLOORS));
    EXPECT_TRUE(menus.isItemChecked(SELECT_MODE_CURRENT));
    menus.checkItem(SHOW_EXTRA, true);
    editor.choose(SHOW_EXTRA);
    EXPECT_EQ(settings().getInteger(SettingId::SHOW_EXTRA), 0);
    menus.checkItem(SHOW_ALL_FLOORS, false);
    editor.choose(SHOW_ALL_FLOORS);
    EXPECT_EQ(settings().getInteger(SettingId::SHOW_ALL_FLOORS), 0);
    EXPECT_FALSE(menus.isItemEnabled(SELECT_MODE_LOWER));
    EXPECT_TRUE(menus.isItemChecked(SELECT_MODE_CURRENT));
    // Choosing floor 3 shows it in the current map and checks it.
    menus.checkItem(FLOOR_0 + 3, true);
    editor.choose(FLOOR_0 + 3);
    EXPECT_EQ(workbench().maps().windows()->currentFloor(), 3);
    menus.update();
    EXPECT_TRUE(menus.isItemChecked(FLOOR_0 + 3));
    EXPECT_FALSE(menus.isItemChecked(FLOOR_0 + 7));
}

TEST(Menus, AnsweredEntriesFollowTheirRules)
{
    EditorSession editor;
    editor.start();
    MainMenuBar& menus = editor.menus();
    menus.update();
    // A map is open, so the rules enable these.
    for (int answered : {SAVE_AS, CLOSE, GOTO_POSITION, FIND_ITEM, EXPORT_MINIMAP, WIN_MINIMAP, TAKE_SCREENSHOT,
                         ABOUT, MAP_PROPERTIES, MAP_STATISTICS, MAP_CLEANUP, MAP_REMOVE_CORPSES, DEBUG_VIEW_DAT,
                         EXTENSIONS, EDIT_TOWNS, PREFERENCES}) {
        EXPECT_TRUE(menus.isItemEnabled(answered)) << answered;
    }
}

TEST(Maps, TheRealMapOpensInATabThroughTheRecentFiles)
{
    const std::optional<RealData> data = findRealData();
    if (!data) {
        GTEST_SKIP() << noRealDataReason();
    }
    const fs::path& map = data->maps.front();
    ItemTypeTable realTypes;
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(loadRealItemTypes(*data, realTypes, error, warnings)) << error;
    // The sample client of the map's release, with the folder's item files.
    const SampleRelease* release = findSampleRelease(realDataReleaseId(*data));
    ASSERT_NE(release, nullptr) << "no client of the release of " << map;
    EditorSession editor(highestClientIdOf(realTypes), release->id);
    const fs::path itemFolder = editor.folder().path() / "data" / release->dataFolder;
    fs::copy_file(data->itemsOtb, itemFolder / "items.otb", fs::copy_options::overwrite_existing);
    fs::copy_file(data->itemsXml, itemFolder / "items.xml", fs::copy_options::overwrite_existing);
    editor.start();
    // A map made with a newer items.otb asks whether to go on: Yes, as the
    // user who keeps the folder answers. Whatever else it asks (its
    // warnings, creatures the sample client lacks) is answered with Cancel
    // or No; it must not fail.
    if (realMapAsksToGoOn(map, realTypes.majorVersion)) {
        editor.dialogs.fillers.push_back([](DialogAnswerer&, wxDialog& dialog) {
            if (dialog.GetTitle() != "Map error") {
                return false;
            }
            dialog.EndModal(wxID_YES);
            return true;
        });
    }
    editor.menus().addRecentFile(map.string());
    wxCommandEvent choose(wxEVT_MENU, RECENT_FILE_ID_BASE);
    editor.frame().GetEventHandler()->ProcessEvent(choose);
    editor.settle();
    for (const DialogAnswerer::Shown& shown : editor.dialogs.shown) {
        EXPECT_NE(shown.title, "Error") << shown.message;
        EXPECT_NE(shown.title, "Error!") << shown.message;
    }
    ASSERT_EQ(editor.tabs().getTabCount(), 1);
    EXPECT_EQ(editor.frame().GetTitle().utf8_string(),
              map.filename().string() + " - Ostrel's Map Editor");
    EXPECT_GT(workbench().maps().getCurrentDocument()->getMap().getTileCount(), 0u);
}

TEST(Locale, NumbersKeepTheirPlainFormUnderAGermanLocale)
{
    // What GTK does when the environment asks for German.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        GTEST_SKIP() << "no German locale installed";
    }
    EditorSession editor;
    editor.start();
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    settings().setFloat(SettingId::SCROLL_SPEED, 1.5f);
    editor.choose(EXIT);
    ASSERT_FALSE(editor.frameAlive());
    const std::string stored = readFile(editor.folder().path() / "qiv.cfg");
    EXPECT_NE(stored.find("SCROLL_SPEED=1.5"), std::string::npos) << stored;
    std::string error;
    ASSERT_TRUE(settings().load(error)) << error;
    EXPECT_FLOAT_EQ(settings().getFloat(SettingId::SCROLL_SPEED), 1.5f);
    std::setlocale(LC_ALL, "C");
}
