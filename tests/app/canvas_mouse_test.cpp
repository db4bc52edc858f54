// The map canvas under the mouse as a user drives it in the running editor:
// a click with a ground brush paints and enables Undo, Ctrl+wheel changes
// the floor (small smooth-wheel steps adding up), a Shift-drag in selection
// mode selects a box, and a pointer dragged off the map reaches only the
// map's own tiles.
#include "editor_session.h"

#include "editing/brush_registry.h"
#include "editing/copy_buffer.h"
#include "editing/map_document.h"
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

#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <set>

using namespace MenuAction;

namespace {

struct Keys {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

class CanvasMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.start();
        ASSERT_NE(getLoadedClientReleaseId(), 0) << "the sample client did not load";
        ASSERT_NE(tab(), nullptr);
        // The map's corner in the canvas's corner: tile (x, y) of floor 7
        // lies at pixels x * 32 to x * 32 + 31.
        tab()->scrollTo(0, 0, false);
        EditorSession::settle();
    }

    MapTab* tab() const { return dynamic_cast<MapTab*>(editor.tabs().getCurrentTab()); }
    MapCanvas& canvas() const { return *tab()->getCanvas(); }
    MapDocument& document() const { return *tab()->getDocument(); }

    // A mouse event at the canvas pixel, sent to the canvas as the toolkit
    // sends the pointer's.
    void send(wxEventType type, int x, int y, Keys keys = {}, bool leftDown = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(&canvas());
        event.SetPosition(wxPoint(x, y));
        event.SetControlDown(keys.ctrl);
        event.SetShiftDown(keys.shift);
        event.SetLeftDown(leftDown);
        canvas().GetEventHandler()->ProcessEvent(event);
    }
    // The centre pixel of a tile of floor 7 at the scroll of SetUp.
    static int pixelOf(int tile) { return tile * 32 + 16; }
    void clickAt(int x, int y, Keys keys = {})
    {
        send(wxEVT_MOTION, x, y, keys);
        send(wxEVT_LEFT_DOWN, x, y, keys, true);
        send(wxEVT_LEFT_UP, x, y, keys);
        EditorSession::settle();
    }
    void dragFromTo(int fromX, int fromY, int toX, int toY, Keys keys = {})
    {
        send(wxEVT_MOTION, fromX, fromY, keys);
        send(wxEVT_LEFT_DOWN, fromX, fromY, keys, true);
        send(wxEVT_MOTION, (fromX + toX) / 2, (fromY + toY) / 2, keys, true);
        send(wxEVT_MOTION, toX, toY, keys, true);
        send(wxEVT_LEFT_UP, toX, toY, keys);
        EditorSession::settle();
    }
    void wheel(int rotation, Keys keys)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetEventObject(&canvas());
        event.SetPosition(wxPoint(100, 100));
        event.SetControlDown(keys.ctrl);
        event.SetAltDown(keys.alt);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        canvas().GetEventHandler()->ProcessEvent(event);
    }
    void paintWithGround()
    {
        Brush* grass = brushRegistry().getBrush("grass");
        ASSERT_NE(grass, nullptr) << "the sample materials have no grass";
        workbench().brush().selectBrush(grass);
        workbench().brush().setBrushSize(0);
        ASSERT_EQ(workbench().brush().getEditMode(), DRAWING_MODE);
    }
    // Lets the event loop run until the condition holds.
    template <typename Condition>
    static bool eventually(Condition condition)
    {
        return EditorSession::runEventsUntil(condition);
    }
    std::set<Position> selectedPositions() const
    {
        std::set<Position> positions;
        for (const Tile* tile : document().getSelection().getTiles()) {
            positions.insert(tile->getPosition());
        }
        return positions;
    }
    std::string statusField(int field) const
    {
        return editor.frame().GetStatusBar()->GetStatusText(field).utf8_string();
    }

    EditorSession editor;
};

TEST_F(CanvasMouseTest, AClickWithAGroundBrushPaintsATileAndEnablesUndo)
{
    paintWithGround();
    EXPECT_FALSE(editor.menus().isItemEnabled(UNDO));
    clickAt(pixelOf(5), pixelOf(6));
    const Tile* painted = document().getMap().getTileAt(5, 6, 7);
    ASSERT_NE(painted, nullptr);
    EXPECT_NE(painted->ground, nullptr);
    const Tile* beside = document().getMap().getTileAt(6, 6, 7);
    EXPECT_TRUE(beside == nullptr || beside->ground == nullptr) << "a brush of size 0 paints one ground";
    EXPECT_EQ(document().getActionQueue().size(), 1u);
    // The menus follow at the enable pass the stroke posted, which waits
    // behind the repaint of the software renderer.
    EXPECT_TRUE(eventually([&] { return editor.menus().isItemEnabled(UNDO); }));
    // The status bar tells where the pointer is and what lies there.
    send(wxEVT_MOTION, pixelOf(5), pixelOf(7));
    send(wxEVT_MOTION, pixelOf(5), pixelOf(6));
    EXPECT_EQ(statusField(2), "x: 5 y:6 z:7");
    EXPECT_EQ(statusField(1).rfind("Item \"", 0), 0u) << statusField(1);

    // The stroke has ended: the next click is an undo step of its own.
    clickAt(pixelOf(8), pixelOf(6));
    EXPECT_EQ(document().getActionQueue().size(), 2u);
    document().getActionQueue().undo();
    const Tile* undone = document().getMap().getTileAt(8, 6, 7);
    EXPECT_TRUE(undone == nullptr || undone->ground == nullptr);
    ASSERT_NE(document().getMap().getTileAt(5, 6, 7), nullptr);
    EXPECT_NE(document().getMap().getTileAt(5, 6, 7)->ground, nullptr);
}

TEST_F(CanvasMouseTest, ClosingTheLastMapClearsThePointersStatusTexts)
{
    send(wxEVT_MOTION, pixelOf(5), pixelOf(6));
    ASSERT_EQ(statusField(2), "x: 5 y:6 z:7");
    editor.dialogs.answers.push_back(wxID_NO);
    editor.choose(CLOSE);
    ASSERT_EQ(editor.tabs().getTabCount(), 0);
    EXPECT_EQ(statusField(1), "");
    EXPECT_EQ(statusField(2), "");
}

TEST_F(CanvasMouseTest, ARealClickOfTheXServerPaintsUnderThePointer)
{
    paintWithGround();
    editor.frame().Raise();
    ASSERT_TRUE(eventually([&] { return canvas().IsShownOnScreen() && canvas().GetClientSize().x > 200; }));
    // The pointer moved and clicked through the X server, as a user does.
    wxUIActionSimulator user;
    const wxPoint onScreen = canvas().ClientToScreen(wxPoint(pixelOf(3), pixelOf(4)));
    user.MouseMove(onScreen);
    EditorSession::settle();
    user.MouseClick();
    ASSERT_TRUE(eventually([&] {
        const Tile* tile = document().getMap().getTileAt(3, 4, 7);
        return tile && tile->ground;
    }));
    EXPECT_EQ(document().getActionQueue().size(), 1u);
}

TEST_F(CanvasMouseTest, APressOffTheMapPaintsOnlyTheMapsEdge)
{
    paintWithGround();
    // Left of and above the map's corner: the stroke lands on tile (0, 0).
    clickAt(-200, -90);
    const Tile* corner = document().getMap().getTileAt(0, 0, 7);
    ASSERT_NE(corner, nullptr);
    EXPECT_NE(corner->ground, nullptr);
}

TEST_F(CanvasMouseTest, CtrlWheelChangesTheFloorAndSmoothStepsAddUp)
{
    EXPECT_EQ(canvas().getFloor(), 7);
    wheel(120, {true, false});
    EditorSession::settle();
    EXPECT_EQ(canvas().getFloor(), 8);
    editor.menus().update();
    EXPECT_TRUE(editor.menus().isItemChecked(FLOOR_0 + 8));
    wheel(-120, {true, false});
    EXPECT_EQ(canvas().getFloor(), 7);
    // A smooth-scrolling wheel: nine tenths of a notch change nothing, the
    // tenth makes one floor, not ten.
    for (int i = 0; i < 9; ++i) {
        wheel(-12, {true, false});
    }
    EXPECT_EQ(canvas().getFloor(), 7);
    wheel(-12, {true, false});
    EXPECT_EQ(canvas().getFloor(), 6);
    // Above floor 0 the wheel stays at 0.
    for (int i = 0; i < 8; ++i) {
        wheel(-120, {true, false});
    }
    EXPECT_EQ(canvas().getFloor(), 0);

    // Alt steps the brush size: up makes it larger, down smaller.
    workbench().brush().setBrushSize(0);
    wheel(-120, {false, false, true});
    wheel(-120, {false, false, true});
    EXPECT_EQ(workbench().brush().getBrushSize(), 2);
    wheel(120, {false, false, true});
    EXPECT_EQ(workbench().brush().getBrushSize(), 1);
    EXPECT_EQ(canvas().getZoom(), 1.0);

    // Without Ctrl the wheel zooms: a notch down zooms in.
    wheel(120, {});
    EXPECT_LT(canvas().getZoom(), 1.0);
}

TEST_F(CanvasMouseTest, AShiftDragInSelectionModeSelectsTheBox)
{
    // A Shift-drag in drawing mode paints a rectangle of grass.
    Map& map = document().getMap();
    paintWithGround();
    dragFromTo(pixelOf(2), pixelOf(2), pixelOf(9), pixelOf(9), {false, true});
    for (int x = 2; x <= 9; ++x) {
        for (int y = 2; y <= 9; ++y) {
            ASSERT_NE(map.getTileAt(x, y, 7), nullptr) << x << "," << y;
            ASSERT_NE(map.getTileAt(x, y, 7)->ground, nullptr) << x << "," << y;
        }
    }
    EXPECT_EQ(map.getTileAt(10, 10, 7) ? map.getTileAt(10, 10, 7)->ground.get() : nullptr, nullptr);
    workbench().brush().switchToSelectionMode();
    dragFromTo(pixelOf(3), pixelOf(4), pixelOf(5), pixelOf(6), {false, true});
    std::set<Position> box;
    for (int x = 3; x <= 5; ++x) {
        for (int y = 4; y <= 6; ++y) {
            box.insert(Position(x, y, 7));
        }
    }
    EXPECT_EQ(selectedPositions(), box);
    EXPECT_FALSE(canvas().pointerState().boxSelecting);
    EXPECT_TRUE(eventually([&] { return editor.menus().isItemEnabled(UNDO); }));

    // A box dragged past the map's corner selects up to the corner.
    dragFromTo(pixelOf(3), pixelOf(3), -500, -500, {false, true});
    std::set<Position> corner;
    for (int x = 2; x <= 3; ++x) {
        for (int y = 2; y <= 3; ++y) {
            corner.insert(Position(x, y, 7));
        }
    }
    EXPECT_EQ(selectedPositions(), corner);
}

TEST_F(CanvasMouseTest, AClickSelectsATileAndADragMovesIt)
{
    Map& map = document().getMap();
    paintWithGround();
    clickAt(pixelOf(4), pixelOf(4));
    ASSERT_NE(map.getTileAt(4, 4, 7), nullptr);
    workbench().brush().switchToSelectionMode();
    clickAt(pixelOf(4), pixelOf(4));
    EXPECT_EQ(selectedPositions(), (std::set<Position>{Position(4, 4, 7)}));
    const size_t steps = document().getActionQueue().size();
    // A click on the selected tile changes nothing and records nothing.
    clickAt(pixelOf(4), pixelOf(4));
    EXPECT_EQ(document().getActionQueue().size(), steps);

    dragFromTo(pixelOf(4), pixelOf(4), pixelOf(7), pixelOf(5));
    const Tile* moved = map.getTileAt(7, 5, 7);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved->ground, nullptr);
    const Tile* left = map.getTileAt(4, 4, 7);
    EXPECT_TRUE(left == nullptr || left->ground == nullptr);
}

TEST_F(CanvasMouseTest, PastingPutsTheCopyBufferUnderTheClick)
{
    Map& map = document().getMap();
    paintWithGround();
    clickAt(pixelOf(4), pixelOf(4));
    workbench().brush().switchToSelectionMode();
    clickAt(pixelOf(4), pixelOf(4));
    workbench().getCopyBuffer().copy(document(), canvas().getFloor());
    // What the Paste command does before the click places the copy.
    Selection& selection = document().getSelection();
    selection.start();
    selection.clear();
    selection.finish();
    workbench().brush().startPasting();
    ASSERT_TRUE(workbench().brush().isPasting());
    clickAt(pixelOf(10), pixelOf(11));
    EXPECT_FALSE(workbench().brush().isPasting());
    const Tile* pasted = map.getTileAt(10, 11, 7);
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(pasted->ground, nullptr);
    EXPECT_EQ(selectedPositions(), (std::set<Position>{Position(10, 11, 7)}));
}

TEST_F(CanvasMouseTest, SwitchedMouseButtonsSwapTheCameraAndThePropertiesButton)
{
    paintWithGround();
    clickAt(pixelOf(4), pixelOf(4));
    const wxPoint before = tab()->getScrollPosition();
    // The middle button drags the view by SCROLL_SPEED times the pointer's
    // way.
    send(wxEVT_MOTION, 300, 300);
    send(wxEVT_MIDDLE_DOWN, 300, 300);
    send(wxEVT_MOTION, 310, 300);
    send(wxEVT_MIDDLE_UP, 310, 300);
    EXPECT_EQ(tab()->getScrollPosition(), before + wxPoint(35, 0));
    EXPECT_FALSE(canvas().pointerState().screenDragging);

    settings().setInteger(SettingId::SWITCH_MOUSEBUTTONS, 1);
    tab()->scrollTo(0, 0, false);
    // Now the middle button selects, going into selection mode.
    send(wxEVT_MIDDLE_DOWN, pixelOf(4), pixelOf(4));
    {
        // Its release pops up the context menu.
        PopupMenuCloser closer;
        send(wxEVT_MIDDLE_UP, pixelOf(4), pixelOf(4));
    }
    EXPECT_EQ(workbench().brush().getEditMode(), SELECTION_MODE);
    EXPECT_EQ(selectedPositions(), (std::set<Position>{Position(4, 4, 7)}));
    // And the right button drags the view.
    send(wxEVT_MOTION, 300, 300);
    send(wxEVT_RIGHT_DOWN, 300, 300);
    send(wxEVT_MOTION, 300, 310);
    send(wxEVT_RIGHT_UP, 300, 310);
    EXPECT_EQ(tab()->getScrollPosition(), wxPoint(0, 35));
    settings().setInteger(SettingId::SWITCH_MOUSEBUTTONS, 0);
}

} // namespace
