// The minimap pane as a user meets it: the menu command makes it once, it
// follows the map view, a click on it centres the view there, its close box
// removes it, and it comes back where it was with the next release.
#include "editor_session.h"

#include "model/loaded_release.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/settings.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/docked_minimap.h"
#include "shell/main_frame.h"
#include "view/core/minimap_area.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"

#include <wx/aui/framemanager.h>

#include <gtest/gtest.h>

using namespace MenuAction;

namespace {

class MinimapPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string map = editor.sampleMap("castle.otbm");
        editor.start({map});
        ASSERT_NE(getLoadedClientReleaseId(), 0) << "the sample client did not load";
        ASSERT_NE(tab(), nullptr);
    }
    MapTab* tab() const { return dynamic_cast<MapTab*>(editor.tabs().getCurrentTab()); }
    MinimapWindow* minimap() const
    {
        wxAuiManager& manager = editor.frame().dockingManager();
        MinimapWindow* found = nullptr;
        int panes = 0;
        wxAuiPaneInfoArray& all = manager.GetAllPanes();
        for (std::size_t i = 0; i < all.GetCount(); ++i) {
            const wxAuiPaneInfo& pane = all.Item(i);
            if (auto* window = dynamic_cast<MinimapWindow*>(pane.window)) {
                found = window;
                ++panes;
                EXPECT_EQ(pane.caption, "Minimap");
            }
        }
        EXPECT_LE(panes, 1);
        return found;
    }
    // Paints the pane now, as the toolkit would after a change.
    void paint(MinimapWindow& window) const
    {
        window.Refresh();
        window.Update();
        EditorSession::settle();
    }

    EditorSession editor;
};

} // namespace

TEST_F(MinimapPaneTest, TheMenuCommandMakesOnePaneThatFollowsTheViewAndCentresItOnAClick)
{
    EXPECT_EQ(minimap(), nullptr);
    EXPECT_FALSE(workbench().minimap().isVisible());
    editor.choose(WIN_MINIMAP);
    editor.choose(WIN_MINIMAP);
    MinimapWindow* window = minimap();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(workbench().minimap().isVisible());

    // The shown area lies around the tile in the middle of the map view.
    tab()->setScreenCenterPosition(120, 130, 7);
    paint(*window);
    const wxSize size = window->GetClientSize();
    const TilePoint centre = tab()->getCanvas()->getScreenCenter();
    const Map& map = tab()->getMap();
    EXPECT_EQ(window->shownArea(), minimapArea(centre.x, centre.y, size.x, size.y, map.getWidth(), map.getHeight()));

    // A click on a pixel centres the view on its tile, on the same floor.
    const MinimapArea area = window->shownArea();
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(wxPoint(10, 20));
    press.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(press);
    EditorSession::settle();
    const TilePoint moved = tab()->getCanvas()->getScreenCenter();
    EXPECT_EQ(moved.x, area.startX + 10);
    EXPECT_EQ(moved.y, area.startY + 20);
    EXPECT_EQ(tab()->getCanvas()->getFloor(), 7);

    // The close box removes the pane and its window.
    wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
    close.SetManager(&editor.frame().dockingManager());
    close.SetPane(&editor.frame().dockingManager().GetPane(window));
    editor.frame().dockingManager().ProcessEvent(close);
    EXPECT_TRUE(close.GetVeto());
    EditorSession::settle();
    EXPECT_EQ(minimap(), nullptr);
    EXPECT_FALSE(workbench().minimap().isVisible());
    editor.choose(WIN_MINIMAP);
    EXPECT_NE(minimap(), nullptr);
}

TEST_F(MinimapPaneTest, AHiddenPaneIsRememberedAndComesBackWithTheNextRelease)
{
    editor.choose(WIN_MINIMAP);
    ASSERT_NE(minimap(), nullptr);
    editor.frame().dockingManager().GetPane(minimap()).Hide();
    editor.frame().dockingManager().Update();
    EXPECT_FALSE(workbench().minimap().isVisible());

    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(workbench().loadClientRelease(getLoadedClientReleaseId(), error, warnings, true)) << error;
    EditorSession::settle();
    EXPECT_EQ(settings().getInteger(SettingId::MINIMAP_VISIBLE), 1);
    ASSERT_NE(minimap(), nullptr);
    EXPECT_FALSE(workbench().minimap().isVisible());
    editor.choose(WIN_MINIMAP);
    EXPECT_TRUE(workbench().minimap().isVisible());
}
