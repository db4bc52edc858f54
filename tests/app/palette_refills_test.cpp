// A refill rebuilds every page of every palette, which on a large map costs
// visibly: in the running editor each change of the current map (opening and
// creating maps, a click on another tab, closing tabs with their close
// buttons) and each OK of the towns and map properties windows refills the
// palettes exactly once, with the map that is current after it.
#include "editor_session.h"
#include "dialog_controls.h"

#include "editing/map_document.h"
#include "gui/map_properties_window.h"
#include "model/loaded_release.h"
#include "model/map.h"
#include "model/town.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "shell/main_menu_bar.h"
#include "support/recording_palette.h"
#include "view/map_tabbook.h"

#include <wx/aui/auibook.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MenuAction;

namespace {

constexpr int ADD_TOWN_BUTTON = 7025;

Map* currentMap()
{
    MapDocument* document = workbench().maps().getCurrentDocument();
    return document ? &document->getMap() : nullptr;
}

class PaletteRefills : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Written before the start: writing it unloads the sample data.
        castleFile = editor.sampleMap("castle.otbm");
        editor.start(startArguments());
        ASSERT_NE(getLoadedClientReleaseId(), 0) << "the sample client did not load";
        PaletteView* shown = workbench().palettes().getActivePalette();
        ASSERT_NE(shown, nullptr);
        // Counted beside the palette window, which stays the active one.
        workbench().palettes().activatePalette(&counted);
        workbench().palettes().activatePalette(shown);
    }
    void TearDown() override { workbench().palettes().removePalette(&counted); }
    virtual std::vector<std::string> startArguments() const { return {}; }

    // The maps of the refills since the last look.
    std::vector<Map*> refills()
    {
        std::vector<Map*> maps;
        maps.swap(counted.maps);
        return maps;
    }

    // The recent-files menu is the user's way to a file without a chooser.
    void openThroughRecentFiles(const std::string& path)
    {
        editor.menus().addRecentFile(path);
        wxCommandEvent choose(wxEVT_MENU, RECENT_FILE_ID_BASE);
        editor.frame().GetEventHandler()->ProcessEvent(choose);
        EditorSession::settle();
    }

    struct Tab {
        wxAuiTabCtrl* strip = nullptr;
        int index = -1;
    };
    Tab tabOfPage(int page) const
    {
        wxAuiNotebook* notebook = editor.tabs().notebook();
        Tab tab;
        EXPECT_TRUE(notebook->FindTab(notebook->GetPage(page), &tab.strip, &tab.index)) << page;
        return tab;
    }

    // A click of the X server's pointer on the page's tab.
    void clickTab(int page)
    {
        const Tab tab = tabOfPage(page);
        ASSERT_NE(tab.strip, nullptr);
        editor.frame().Raise();
        ASSERT_TRUE(EditorSession::runEventsUntil(
            [&] { return tab.strip->IsShownOnScreen() && tab.strip->GetPage(tab.index).rect.width > 0; }));
        const wxRect rect = tab.strip->GetPage(tab.index).rect;
        // Left of the middle, away from where a close button sits.
        const wxPoint inTab(rect.x + rect.width / 3, rect.y + rect.height / 2);
        wxUIActionSimulator user;
        user.MouseMove(tab.strip->ClientToScreen(inTab));
        EditorSession::settle();
        user.MouseClick();
        ASSERT_TRUE(EditorSession::runEventsUntil([&] { return editor.tabs().getSelection() == page; }));
    }

    // The tab strip's close button of the page, as its click reports it.
    void pressCloseButton(int page)
    {
        const Tab tab = tabOfPage(page);
        ASSERT_NE(tab.strip, nullptr);
        wxAuiNotebookEvent press(wxEVT_AUINOTEBOOK_BUTTON, tab.strip->GetId());
        press.SetEventObject(tab.strip);
        press.SetInt(wxAUI_BUTTON_CLOSE);
        press.SetSelection(tab.index);
        tab.strip->GetEventHandler()->ProcessEvent(press);
        EditorSession::settle();
    }

    EditorSession editor;
    std::string castleFile;
    RecordingPalette counted;
};

class PaletteRefillsOnAMap : public PaletteRefills {
protected:
    std::vector<std::string> startArguments() const override { return {castleFile}; }
};

using Maps = std::vector<Map*>;

} // namespace

TEST_F(PaletteRefills, OpeningCreatingClickingAndClosingTabsRefillOnceEach)
{
    refills();
    openThroughRecentFiles(castleFile);
    // The file took the untouched new map's place.
    ASSERT_EQ(editor.tabs().getTabCount(), 1);
    Map* castle = currentMap();
    EXPECT_EQ(refills(), Maps{castle});

    // Another view of the same map shows its contents anew, once.
    editor.choose(NEW_VIEW);
    ASSERT_EQ(editor.tabs().getTabCount(), 2);
    EXPECT_EQ(refills(), Maps{castle});

    editor.choose(NEW);
    ASSERT_EQ(editor.tabs().getTabCount(), 3);
    Map* untitled = currentMap();
    EXPECT_EQ(refills(), Maps{untitled});

    // (Two clicks on one spot in a short while would make a double click.)
    clickTab(0);
    EXPECT_EQ(refills(), Maps{castle});
    clickTab(1);
    EXPECT_EQ(refills(), Maps{});

    // The current tab closes; the tab that takes its place is the new map's.
    pressCloseButton(1);
    ASSERT_EQ(editor.tabs().getTabCount(), 2);
    ASSERT_EQ(currentMap(), untitled);
    EXPECT_EQ(refills(), Maps{untitled});

    // A tab behind the current one goes without a refill.
    pressCloseButton(0);
    ASSERT_EQ(editor.tabs().getTabCount(), 1);
    EXPECT_EQ(refills(), Maps{});

    pressCloseButton(0);
    ASSERT_EQ(editor.tabs().getTabCount(), 0);
    EXPECT_EQ(refills(), Maps{nullptr});

    editor.choose(NEW);
    EXPECT_EQ(refills(), Maps{currentMap()});
    editor.choose(CLOSE);
    ASSERT_EQ(editor.tabs().getTabCount(), 0);
    EXPECT_EQ(refills(), Maps{nullptr});
    EXPECT_TRUE(editor.dialogs.shown.empty()) << editor.dialogs.shown.front().title;
}

TEST_F(PaletteRefillsOnAMap, TheOkOfTheTownsAndTheMapPropertiesWindowsRefillsOnce)
{
    Map* castle = currentMap();
    const size_t towns = castle->towns().size();
    refills();
    editor.dialogs.actions.push_back([](wxDialog& dialog) {
        click(dialog, ADD_TOWN_BUTTON);
        field(dialog, "name").SetValue("Refilled");
        field(dialog, "temple_x").SetValue("10");
        field(dialog, "temple_y").SetValue("12");
        field(dialog, "temple_z").SetValue("7");
        click(dialog, wxID_OK);
    });
    editor.choose(EDIT_TOWNS);
    ASSERT_EQ(castle->towns().size(), towns + 1);
    EXPECT_EQ(refills(), Maps{castle});

    editor.dialogs.fillers.push_back([](DialogAnswerer& answerer, wxDialog& dialog) {
        if (!dynamic_cast<MapPropertiesWindow*>(&dialog)) {
            return false;
        }
        auto* description = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("description", &dialog));
        EXPECT_NE(description, nullptr);
        if (description) {
            description->SetValue("Refilled once");
        }
        answerer.press(dialog, wxID_OK);
        return true;
    });
    editor.choose(MAP_PROPERTIES);
    ASSERT_TRUE(editor.dialogs.fillers.empty());
    EXPECT_EQ(castle->getDescription(), "Refilled once");
    EXPECT_EQ(refills(), Maps{castle});
}
