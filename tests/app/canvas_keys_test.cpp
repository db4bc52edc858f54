// Keys pressed on the map canvas of the running editor, as a user presses
// them: the canvas's own keys act on the view, and the menus' accelerators
// still work while the map has the focus.
#include "editor_session.h"

#include "editing/action_queue.h"
#include "editing/copy_buffer.h"
#include "editing/map_document.h"
#include "model/item.h"
#include "model/map.h"
#include "model/settings.h"
#include "model/tile.h"
#include "sample/sample_map.h"
#include "shell/main_menu_bar.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "gui/palette_window.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"

#include <wx/eventfilter.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace {

// Counts the key releases the application sees, so that a test knows when
// the keys it pressed have been handled.
class KeyReleaseCounter : public wxEventFilter {
public:
    KeyReleaseCounter() { wxEvtHandler::AddFilter(this); }
    ~KeyReleaseCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_KEY_UP) {
            ++released;
        }
        return Event_Skip;
    }
    int released = 0;
};

class CanvasKeys : public ::testing::Test {
protected:
    CanvasKeys()
    {
        editor.start({editor.sampleMap("sample.otbm")});
        tab = dynamic_cast<MapTab*>(editor.tabs().getCurrentTab());
        if (tab) {
            canvas = tab->getCanvas();
            // The keys go where the pointer is, without a window manager.
            const wxSize size = canvas->GetClientSize();
            keyboard.MouseMove(canvas->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
            canvas->SetFocus();
            EditorSession::runEventsUntil([this] { return wxWindow::FindFocus() == canvas; });
        }
    }

    // Presses and releases the key with the modifiers, and waits until the
    // application has seen every release and handled what followed.
    void press(int keyCode, int modifiers = wxMOD_NONE)
    {
        const int releases = releases_.released + 1 + (modifiers & wxMOD_CONTROL ? 1 : 0);
        keyboard.Char(keyCode, modifiers);
        EXPECT_TRUE(EditorSession::runEventsUntil([&] { return releases_.released >= releases; }));
    }

    // Coins drawn on a tile of the map, as one undoable step.
    Position drawCoins()
    {
        MapDocument& document = *tab->getDocument();
        const Position where(30, 30, 7);
        const Tile* placed = document.getMap().getTile(where);
        std::unique_ptr<Tile> drawn =
            placed ? placed->deepCopy() : Tile::create(document.getMap().getOrCreateTileCellAt(where));
        drawn->addItem(Item::create(SampleMapItem::coins));
        std::unique_ptr<Action> action = document.getActionQueue().createAction(ActionKind::draw);
        action->addTile(std::move(drawn));
        document.addAction(std::move(action), 0);
        editor.menus().update();
        return where;
    }

    size_t itemsAt(const Position& where) const
    {
        const Tile* tile = tab->getDocument()->getMap().getTile(where);
        return tile ? tile->items.size() : 0;
    }

    std::string status() const { return editor.frame().GetStatusBar()->GetStatusText(0).utf8_string(); }

    EditorSession editor;
    MapTab* tab = nullptr;
    MapCanvas* canvas = nullptr;
    wxUIActionSimulator keyboard;
    KeyReleaseCounter releases_;
};

} // namespace

TEST_F(CanvasKeys, TheCanvasHasTheFocusAndItsKeysChangeFloorModeAndView)
{
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(wxWindow::FindFocus(), canvas);
    press(WXK_PAGEDOWN);
    EXPECT_EQ(canvas->getFloor(), 8);
    press(WXK_PAGEUP);
    press(WXK_PAGEUP);
    EXPECT_EQ(canvas->getFloor(), 6);
    press('3');
    EXPECT_EQ(status(), "Unassigned hotkey 3");
    workbench().brush().switchToSelectionMode();
    press(WXK_SPACE);
    EXPECT_EQ(workbench().brush().getEditMode(), DRAWING_MODE);
    press(WXK_SPACE);
    EXPECT_EQ(workbench().brush().getEditMode(), SELECTION_MODE);
    // With one map tab, Tab keeps it current.
    press(WXK_TAB);
    EXPECT_EQ(editor.tabs().getCurrentTab(), tab);
}

TEST_F(CanvasKeys, APositionHotkeyBringsTheViewAndTheFloorBack)
{
    ASSERT_NE(canvas, nullptr);
    workbench().brush().switchToSelectionMode();
    press(WXK_PAGEUP);
    press(WXK_PAGEUP);
    press(WXK_PAGEUP);
    ASSERT_EQ(canvas->getFloor(), 4);
    const wxPoint stored = tab->getScrollPosition();
    press('5', wxMOD_CONTROL);
    EXPECT_EQ(status(), "Set hotkey 5.");
    press(WXK_RIGHT);
    press(WXK_DOWN, wxMOD_CONTROL);
    EXPECT_EQ(tab->getScrollPosition(), stored + wxPoint(96, 320));
    press(WXK_PAGEDOWN);
    press('5');
    EXPECT_EQ(status(), "Used hotkey 5");
    EXPECT_EQ(canvas->getFloor(), 4);
    EXPECT_EQ(workbench().brush().getEditMode(), SELECTION_MODE);
    // The stored middle tile is centred again, a tile or two from where the
    // view was: the tile is taken in whole tiles.
    const HotkeySlot& slot = workbench().hotkeys().get(5);
    const wxSize size = canvas->GetClientSize();
    EXPECT_EQ(tab->getScrollPosition(), wxPoint(slot.getX() * 32 - size.x / 2, slot.getY() * 32 - size.y / 2));
    EXPECT_LT(std::abs(tab->getScrollPosition().x - stored.x), 64);
    EXPECT_LT(std::abs(tab->getScrollPosition().y - stored.y), 64);

    // Shut-down keeps the hotkey in the settings.
    const std::string line = "pos:{" + std::to_string(slot.getX()) + ":" + std::to_string(slot.getY()) + ":4}";
    editor.dialogs.answers.assign(4, wxID_NO);
    editor.frame().Close(true);
    EditorSession::runEventsUntil([this] { return !editor.frameAlive(); });
    EXPECT_FALSE(editor.frameAlive());
    EXPECT_NE(settings().getString(SettingId::NUMERICAL_HOTKEYS).find("none:{}\n" + line + "\n"), std::string::npos);
}

TEST_F(CanvasKeys, CtrlCombinationsTheCanvasDoesNotUseReachTheMenus)
{
    ASSERT_NE(canvas, nullptr);
    const int housesShown = settings().getInteger(SettingId::SHOW_HOUSES);
    press('H', wxMOD_CONTROL);
    EXPECT_NE(settings().getInteger(SettingId::SHOW_HOUSES), housesShown);
    press('H', wxMOD_CONTROL);
    EXPECT_EQ(settings().getInteger(SettingId::SHOW_HOUSES), housesShown);
    // Ctrl+Page Down is no floor change of the canvas.
    press(WXK_PAGEDOWN, wxMOD_CONTROL);
    EXPECT_EQ(canvas->getFloor(), 7);
}

TEST_F(CanvasKeys, CtrlZWithTheCanvasFocusedUndoesADrawnTileCtrlYRedoesItAndCtrlCCopiesIt)
{
    ASSERT_NE(canvas, nullptr);
    const Position where = drawCoins();
    const size_t drawn = itemsAt(where);
    ASSERT_GT(drawn, 0u);
    ASSERT_EQ(wxWindow::FindFocus(), canvas);
    press('Z', wxMOD_CONTROL);
    EXPECT_EQ(itemsAt(where), drawn - 1);
    EXPECT_EQ(status(), "Undo action");
    // Ctrl+Z is no variation step of the canvas.
    EXPECT_EQ(workbench().brush().getBrushVariation(), 0);
    press('Y', wxMOD_CONTROL);
    EXPECT_EQ(itemsAt(where), drawn);

    workbench().brush().switchToSelectionMode();
    Selection& selection = tab->getDocument()->getSelection();
    selection.start();
    selection.addTile(tab->getDocument()->getMap().getTile(where));
    selection.finish();
    editor.menus().update();
    press('C', wxMOD_CONTROL);
    EXPECT_EQ(workbench().getCopyBuffer().getTiles().getTileCount(), 1u);
}

TEST_F(CanvasKeys, PlainLetterHotkeysOfTheMenusWorkWhileTheCanvasHasTheFocus)
{
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(wxWindow::FindFocus(), canvas);
    auto* palette = dynamic_cast<PaletteWindow*>(workbench().palettes().getActivePalette());
    ASSERT_NE(palette, nullptr);
    press('D');
    EXPECT_EQ(palette->getSelectedKind(), PaletteKind::Doodad);
    press('T');
    EXPECT_EQ(palette->getSelectedKind(), PaletteKind::Terrain);
    const int grid = settings().getInteger(SettingId::SHOW_GRID);
    press('G', wxMOD_SHIFT);
    EXPECT_NE(settings().getInteger(SettingId::SHOW_GRID), grid);
}
