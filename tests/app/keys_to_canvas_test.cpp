// Keys typed beside the map view, in a palette, a brush button, a brush list
// or the minimap, reach the current map canvas as if typed there; a brush
// list keeps the keys that move its selection.
#include "editor_session.h"

#include "editing/action_queue.h"
#include "editing/map_document.h"
#include "gui/brush_button.h"
#include "gui/brush_icon_box.h"
#include "gui/brush_list_box.h"
#include "gui/brush_palette_panel.h"
#include "gui/brush_panel.h"
#include "gui/palette_window.h"
#include "model/loaded_release.h"
#include "model/settings.h"
#include "model/tile.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "shell/main_menu_bar.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"
#include "view/minimap_window.h"

#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/choicebk.h>

#include <gtest/gtest.h>

namespace {

// Starts the editor on one sample map and records each key code that arrives at that map's canvas.
// The tests send a key to some other window through press() and compare the recorded codes with
// what they expect: one code means the key was passed on, an empty list means something else took
// it.
class KeysToCanvasTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests use tab and palette
    // without checking them for null.
    void SetUp() override
    {
        const std::string map = editor.sampleMap("castle.otbm");
        editor.start({map});
        ASSERT_NE(getLoadedClientReleaseId(), 0) << "the sample client did not load";
        tab = dynamic_cast<MapTab*>(editor.tabs().getCurrentTab());
        ASSERT_NE(tab, nullptr);
        palette = dynamic_cast<PaletteWindow*>(workbench().palettes().getActivePalette());
        ASSERT_NE(palette, nullptr);
        // A handler bound at run time is called before the canvas's own event table, and this one
        // does not call Skip(), so a recorded key goes no further and cannot change the map or the
        // view in the middle of a test.
        tab->getCanvas()->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) { reached.push_back(event.GetKeyCode()); });
    }
    // A key pressed while the window has the focus; the codes the canvas got.
    std::vector<int> press(wxWindow& window, int key, int modifiers = wxMOD_NONE)
    {
        // Without this the result would also hold the codes of earlier presses in the same test.
        reached.clear();
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        // Only Control and Shift are carried over from the modifiers; another flag such as
        // wxMOD_ALT would be dropped silently.
        event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        event.SetEventObject(&window);
        // ProcessEvent runs the handlers at once instead of queueing the event. Settling
        // afterwards comes before reached is read, so that a key passed on a little later still
        // counts.
        window.GetEventHandler()->ProcessEvent(event);
        EditorSession::settle();
        return reached;
    }
    BrushPanel& currentTilesetPage(PaletteKind kind) const
    {
        // The kind must be one whose page is a BrushPalettePanel, and its current tileset page
        // must be a BrushPanel: neither cast is checked here. Callers check the type of the box
        // they take from it.
        auto* page = dynamic_cast<BrushPalettePanel*>(palette->page(kind));
        return *static_cast<BrushPanel*>(page->tilesetBook()->GetCurrentPage());
    }

    EditorSession editor;
    MapTab* tab = nullptr;
    PaletteWindow* palette = nullptr;
    std::vector<int> reached;
};

} // namespace

TEST_F(KeysToCanvasTest, PanesBesideTheMapPassTheirKeysToTheCurrentCanvas)
{
    EXPECT_EQ(press(*palette, 'Q'), std::vector<int>{'Q'});
    auto* icons = dynamic_cast<BrushIconBox*>(currentTilesetPage(PaletteKind::Terrain).box());
    ASSERT_NE(icons, nullptr);
    // Comparing the whole list also shows that the key arrived exactly once, not once for each
    // window between the button and the frame.
    EXPECT_EQ(press(*icons->buttons().front(), WXK_UP), std::vector<int>{WXK_UP});

    editor.choose(MenuAction::WIN_MINIMAP);
    MinimapWindow* minimap = nullptr;
    wxAuiPaneInfoArray& panes = editor.frame().dockingManager().GetAllPanes();
    for (std::size_t i = 0; i < panes.GetCount(); ++i) {
        // Keeps the first match; the cast gives null for panes of other types, so the loop simply
        // moves on.
        minimap = minimap ? minimap : dynamic_cast<MinimapWindow*>(panes.Item(i).window);
    }
    ASSERT_NE(minimap, nullptr);
    EXPECT_EQ(press(*minimap, WXK_PAGEDOWN), std::vector<int>{WXK_PAGEDOWN});

    // Without a map tab the keys go nowhere.
    workbench().maps().closeAllMaps();
    EXPECT_EQ(press(*palette, 'Q'), std::vector<int>{});
}

TEST_F(KeysToCanvasTest, ABrushListKeepsTheKeysThatMoveItsSelection)
{
    // The item page lists its brushes.
    palette->selectPage(PaletteKind::Item);
    EditorSession::settle();
    auto* list = dynamic_cast<BrushListBox*>(currentTilesetPage(PaletteKind::Item).box());
    ASSERT_NE(list, nullptr);
    // The setting is changed while the list already exists, so the expectations hold only if the
    // list looks at it when a key comes in. With 0 the list keeps Home but gives up Down; with 1
    // it keeps Down too, while a letter still goes to the canvas.
    settings().setInteger(SettingId::LISTBOX_EATS_ALL_EVENTS, 0);
    EXPECT_EQ(press(*list, WXK_DOWN), std::vector<int>{WXK_DOWN});
    EXPECT_EQ(press(*list, WXK_HOME), std::vector<int>{});
    settings().setInteger(SettingId::LISTBOX_EATS_ALL_EVENTS, 1);
    EXPECT_EQ(press(*list, WXK_DOWN), std::vector<int>{});
    EXPECT_EQ(press(*list, 'Q'), std::vector<int>{'Q'});
}

TEST_F(KeysToCanvasTest, TheMenusHotkeysTypedBesideTheMapRunTheirMenuItems)
{
    auto* icons = dynamic_cast<BrushIconBox*>(currentTilesetPage(PaletteKind::Terrain).box());
    ASSERT_NE(icons, nullptr);
    BrushButton& button = *icons->buttons().front();
    // A plain letter, a Shift letter of a check item, a Ctrl letter.
    EXPECT_EQ(press(button, 'D'), std::vector<int>{});
    EXPECT_EQ(palette->getSelectedKind(), PaletteKind::Doodad);
    // The test compares with the value found at the start rather than a fixed one: the first
    // Shift+G must flip it and the second, sent to the palette itself, must bring it back.
    const int grid = settings().getInteger(SettingId::SHOW_GRID);
    press(button, 'G', wxMOD_SHIFT);
    EXPECT_NE(settings().getInteger(SettingId::SHOW_GRID), grid);
    EXPECT_EQ(editor.menus().isItemChecked(MenuAction::SHOW_GRID), grid == 0);
    press(*palette, 'G', wxMOD_SHIFT);
    EXPECT_EQ(settings().getInteger(SettingId::SHOW_GRID), grid);
    MapDocument& document = *tab->getDocument();
    std::unique_ptr<Action> action = document.getActionQueue().createAction(ActionKind::draw);
    action->addTile(Tile::create(document.getMap().getOrCreateTileCellAt(Position(30, 30, 7))));
    document.addAction(std::move(action), 0);
    // The enabled state of Undo has to catch up with the new action first, because the hotkey of a
    // disabled item is passed to the canvas, as the last step of this test shows.
    editor.menus().update();
    EXPECT_EQ(press(button, 'Z', wxMOD_CONTROL), std::vector<int>{});
    EXPECT_FALSE(document.getActionQueue().canUndo());
    EXPECT_EQ(press(button, 'Y', wxMOD_CONTROL), std::vector<int>{});
    EXPECT_TRUE(document.getActionQueue().canUndo());
    // The hotkey of a disabled item (nothing left to redo) goes on to the
    // canvas.
    editor.menus().update();
    EXPECT_EQ(press(button, 'Y', wxMOD_CONTROL), (std::vector<int>{'Y'}));
}
