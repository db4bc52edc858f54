// Palette windows as a user meets them in the running editor on the sample
// client: the pages a release gets, each page's own brush size, and a brush
// chosen in a palette becoming the one the editor paints with.
#include "editor_session.h"

#include "gui/brush_button.h"
#include "gui/brush_icon_box.h"
#include "gui/brush_palette_panel.h"
#include "gui/brush_panel.h"
#include "gui/brush_size_panel.h"
#include "gui/brush_thickness_panel.h"
#include "gui/brush_tool_panel.h"
#include "gui/palette_window.h"
#include "editing/brush.h"
#include "editing/ground_brush.h"
#include "editing/item_brushes.h"
#include "editing/map_document.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/loaded_release.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"

#include <wx/aui/framemanager.h>
#include <wx/checkbox.h>
#include <wx/choicebk.h>
#include <wx/slider.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace MenuAction;

namespace {

// A press of the left button on a palette button.
void click(wxWindow* button)
{
    // The event goes straight to the button's handler, so neither the pointer's place nor the
    // button's visibility matters. Only the press is sent, no release. Settling before the return
    // lets callers check the result at once.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(press);
    EditorSession::settle();
}

// The user picks a page from the palette's choice.
void choosePage(PaletteWindow& palette, PaletteKind kind)
{
    // The page is matched by its window and not by a fixed index, because the number and order of
    // pages depend on the release. SetSelection sends the page change events that ChangeSelection
    // would leave out, and the brush size checks after a page change depend on the palette
    // reacting.
    for (std::size_t i = 0; i < palette.pageBook()->GetPageCount(); ++i) {
        if (palette.page(kind) == palette.pageBook()->GetPage(i)) {
            palette.pageBook()->SetSelection(i);
        }
    }
    EditorSession::settle();
}

// Finds a page's tool panel by its dynamic type, so tests don't depend on the order of the panels;
// the first match wins. The page of that kind must exist, since it is used without a check.
template <typename Tool>
Tool& toolOf(PaletteWindow& palette, PaletteKind kind)
{
    for (PalettePanel* tool : palette.page(kind)->toolPanels()) {
        if (auto* found = dynamic_cast<Tool*>(tool)) {
            return *found;
        }
    }
    // The return type is a reference, so there is no null to hand back. GoogleTest reports the
    // exception as a failure of the running test.
    throw std::logic_error("the page has no such tool panel");
}

// The index of the pressed size button; -1 when none is.
int pressedSize(BrushSizePanel& panel)
{
    // The result is a button index and not a brush size: index 3 belongs to size 4 and index 6 to
    // size 11. The search stops at the first pressed button.
    for (std::size_t i = 0; i < panel.sizeButtons().size(); ++i) {
        if (panel.sizeButtons()[i]->isPressed()) {
            return int(i);
        }
    }
    return -1;
}

// Each test gets its own fixture object and so its own editor session, but the workbench and the
// loaded release id are reached through global functions. A test that changes the id has to put it
// back.
class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.start();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // release.
        ASSERT_NE(getLoadedClientReleaseId(), 0) << "the sample client did not load";
    }
    // A new palette window through the menu, in its own pane.
    PaletteWindow& newPalette()
    {
        // The new window is found as the active palette, so this relies on the menu command
        // activating what it makes. The checks are EXPECT because ASSERT needs a function that
        // returns void.
        editor.choose(NEW_PALETTE);
        auto* palette = dynamic_cast<PaletteWindow*>(workbench().palettes().getActivePalette());
        EXPECT_NE(palette, nullptr);
        EXPECT_TRUE(editor.frame().dockingManager().GetPane(palette).IsOk());
        return *palette;
    }
    static BrushPalettePanel& terrainPage(PaletteWindow& palette)
    {
        return *dynamic_cast<BrushPalettePanel*>(palette.page(PaletteKind::Terrain));
    }

    EditorSession editor;
};

} // namespace

TEST_F(PaletteTest, ReleasesThreeFourAndTwelveGiveFiveSixAndSevenPages)
{
    // The default layout holds one palette, restored when the release loaded.
    ASSERT_EQ(workbench().palettes().palettes().size(), 1u);
    // The loop below overwrites this global id, so it is kept to be restored afterwards.
    const int loaded = getLoadedClientReleaseId();
    struct Case {
        int release;
        std::vector<std::string> titles;
    };
    // The titles are compared in order. Release 4 adds the house page before the creature page,
    // and release 12 puts the waypoint page between those two.
    const Case cases[] = {
        {3, {"Terrain Palette", "Doodad Palette", "Item Palette", "Creature Palette", "RAW Palette"}},
        {4, {"Terrain Palette", "Doodad Palette", "Item Palette", "House Palette", "Creature Palette", "RAW Palette"}},
        {12, {"Terrain Palette", "Doodad Palette", "Item Palette", "House Palette", "Waypoint Palette",
              "Creature Palette", "RAW Palette"}},
    };
    for (const Case& c : cases) {
        // The id has to be set before the palette is made, because the pages are expected to
        // follow the id in force at that moment.
        setLoadedClientReleaseId(c.release);
        PaletteWindow& palette = newPalette();
        std::vector<std::string> titles;
        for (std::size_t i = 0; i < palette.pageBook()->GetPageCount(); ++i) {
            titles.push_back(palette.pageBook()->GetPageText(i).utf8_string());
        }
        EXPECT_EQ(titles, c.titles) << c.release;
        EXPECT_EQ(palette.getSelectedKind(), PaletteKind::Terrain);
    }
    setLoadedClientReleaseId(loaded);
    // The one palette of the default layout plus one for each of the three cases makes four.
    EXPECT_EQ(workbench().palettes().palettes().size(), 4u);
}

TEST_F(PaletteTest, EachPageKeepsItsOwnBrushSize)
{
    PaletteWindow& palette = newPalette();
    BrushSizePanel& terrainSizes = toolOf<BrushSizePanel>(palette, PaletteKind::Terrain);
    // Fatal because indices 3 and 6 are used below without a further check.
    ASSERT_EQ(terrainSizes.sizeButtons().size(), 7u);
    // The label counts one higher than the stored size: "Brush size 5" gives 4, and "Brush size
    // 12" further down gives 11.
    click(terrainSizes.sizeButtons()[3]); // "Brush size 5"
    EXPECT_EQ(workbench().brush().getBrushSize(), 4);
    EXPECT_EQ(pressedSize(terrainSizes), 3);
    // A page never visited starts with size 0; coming back brings back 4.
    choosePage(palette, PaletteKind::Item);
    EXPECT_EQ(workbench().brush().getBrushSize(), 0);
    EXPECT_EQ(pressedSize(toolOf<BrushSizePanel>(palette, PaletteKind::Item)), 0);
    // A second size that is neither 0 nor 4 shows that the two pages don't overwrite each other:
    // the way back to terrain must give 4, and the next visit here 11.
    click(toolOf<BrushSizePanel>(palette, PaletteKind::Item).sizeButtons()[6]); // "Brush size 12"
    EXPECT_EQ(workbench().brush().getBrushSize(), 11);
    choosePage(palette, PaletteKind::Terrain);
    EXPECT_EQ(workbench().brush().getBrushSize(), 4);
    EXPECT_EQ(pressedSize(terrainSizes), 3);
    choosePage(palette, PaletteKind::Item);
    EXPECT_EQ(workbench().brush().getBrushSize(), 11);
}

TEST_F(PaletteTest, ASizeOrShapeChosenInOnePaletteShowsInEveryPalette)
{
    PaletteWindow& first = newPalette();
    PaletteWindow& second = newPalette();
    BrushSizePanel& firstSizes = toolOf<BrushSizePanel>(first, PaletteKind::Terrain);
    BrushSizePanel& secondSizes = toolOf<BrushSizePanel>(second, PaletteKind::Terrain);
    // Only the second palette is clicked, so button 6 can be pressed in the first one only if the
    // choice is passed on. The shape is then chosen in the first palette to test the other
    // direction, and the active palette follows the click both times.
    click(secondSizes.sizeButtons()[6]);
    EXPECT_EQ(pressedSize(firstSizes), 6);
    EXPECT_EQ(workbench().palettes().getActivePalette(), &second);
    click(firstSizes.shapeButtons()[1]); // "Circle brush"
    EXPECT_EQ(workbench().brush().getBrushShape(), BrushShape::CIRCLE);
    EXPECT_TRUE(secondSizes.shapeButtons()[1]->isPressed());
    EXPECT_FALSE(secondSizes.shapeButtons()[0]->isPressed());
    EXPECT_EQ(workbench().palettes().getActivePalette(), &first);
}

TEST_F(PaletteTest, ABrushClickedInAPaletteBecomesTheCurrentBrush)
{
    PaletteWindow& palette = newPalette();
    BrushPalettePanel& terrain = terrainPage(palette);
    ASSERT_GT(terrain.tilesetBook()->GetPageCount(), 0u) << "the sample materials list no terrain brushes";
    // The box has to be the icon kind, since the buttons clicked below belong to it. A different
    // kind of box gives null here and ends the test.
    auto* box = dynamic_cast<BrushIconBox*>(static_cast<BrushPanel*>(terrain.tilesetBook()->GetCurrentPage())->box());
    ASSERT_NE(box, nullptr) << "the terrain page shows large icons by default";
    BrushButton* button = box->buttons().back();
    click(button);
    EXPECT_EQ(workbench().brush().getCurrentBrush(), button->brush());
    EXPECT_EQ(workbench().brush().getEditMode(), DRAWING_MODE);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(palette.getSelectedBrush(), button->brush());
    // Clicking the pressed button again keeps it pressed and current.
    click(button);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(workbench().brush().getCurrentBrush(), button->brush());

    // A zone tool releases the box; the box's brush afterwards releases the tool.
    BrushToolPanel& tools = toolOf<BrushToolPanel>(palette, PaletteKind::Terrain);
    BrushButton* zoneTool = tools.buttons()[8]; // "PZ Tool"
    // Without this check a tool lacking a brush could pass the comparison below with null on both
    // sides.
    ASSERT_NE(zoneTool->brush(), nullptr);
    click(zoneTool);
    EXPECT_EQ(workbench().brush().getCurrentBrush(), zoneTool->brush());
    EXPECT_TRUE(zoneTool->isPressed());
    EXPECT_FALSE(button->isPressed());
    // Going from one tool to another checks the release inside the tool panel; the click on the
    // box's button afterwards checks the release across the two panels.
    BrushButton* eraser = tools.buttons()[1];
    ASSERT_NE(eraser->brush(), nullptr);
    click(eraser);
    EXPECT_EQ(workbench().brush().getCurrentBrush(), eraser->brush());
    EXPECT_TRUE(eraser->isPressed());
    EXPECT_FALSE(zoneTool->isPressed());
    click(button);
    EXPECT_EQ(workbench().brush().getCurrentBrush(), button->brush());
    EXPECT_FALSE(eraser->isPressed());
}

TEST_F(PaletteTest, AGroundChosenInAPalettePaintsWhereTheMapIsClicked)
{
    PaletteWindow& palette = newPalette();
    BrushPalettePanel& terrain = terrainPage(palette);
    ASSERT_GT(terrain.tilesetBook()->GetPageCount(), 0u) << "the sample materials list no terrain brushes";
    auto* box = dynamic_cast<BrushIconBox*>(static_cast<BrushPanel*>(terrain.tilesetBook()->GetCurrentPage())->box());
    ASSERT_NE(box, nullptr);
    BrushButton* ground = nullptr;
    // There is no break, so the last ground brush of the current page is the one used.
    for (BrushButton* button : box->buttons()) {
        if (dynamic_cast<GroundBrush*>(button->brush())) {
            ground = button;
        }
    }
    ASSERT_NE(ground, nullptr) << "the terrain page shows no ground brush";
    click(ground);
    ASSERT_EQ(workbench().brush().getCurrentBrush(), ground->brush());

    auto* tab = dynamic_cast<MapTab*>(editor.tabs().getCurrentTab());
    ASSERT_NE(tab, nullptr);
    // With the view at the map's origin, a canvas position translates directly into a tile.
    tab->scrollTo(0, 0, false);
    EditorSession::settle();
    // The pointer's press and release on tile (4, 3) of floor 7.
    MapCanvas& canvas = *tab->getCanvas();
    // The events come in the order a real pointer gives them. At 32 pixels a tile, 4 * 32 + 16 =
    // 144 and 3 * 32 + 16 = 112 are the middle of tile (4, 3), well away from its edges. The left
    // button counts as held only in the press itself.
    for (wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.SetEventObject(&canvas);
        event.SetPosition(wxPoint(4 * 32 + 16, 3 * 32 + 16));
        event.SetLeftDown(type == wxEVT_LEFT_DOWN);
        canvas.GetEventHandler()->ProcessEvent(event);
    }
    EditorSession::settle();
    const Tile* painted = tab->getDocument()->getMap().getTileAt(4, 3, 7);
    ASSERT_NE(painted, nullptr);
    ASSERT_NE(painted->ground, nullptr);
    // The brush is compared and not an item id, so the test doesn't depend on which ground item
    // was laid. The cast gives both sides the same pointer type.
    EXPECT_EQ(static_cast<Brush*>(groundBrushOf(*painted)), ground->brush());
}

TEST_F(PaletteTest, TheSelectMenuActionsShowTheirPage)
{
    // Removes the start-up palette, so that the select action has none to reuse.
    workbench().palettes().destroyPalettes();
    editor.choose(SELECT_RAW);
    auto* palette = dynamic_cast<PaletteWindow*>(workbench().palettes().getActivePalette());
    ASSERT_NE(palette, nullptr) << "SELECT_RAW makes a palette when there is none";
    EXPECT_EQ(palette->getSelectedKind(), PaletteKind::Raw);
    EXPECT_EQ(workbench().brush().getCurrentBrush(), palette->getSelectedBrush());
    // The pointer from before is still used: the action has to switch the page of the existing
    // palette, and the count of 1 shows that no second one was made.
    editor.choose(SELECT_DOODAD);
    EXPECT_EQ(palette->getSelectedKind(), PaletteKind::Doodad);
    EXPECT_EQ(workbench().palettes().palettes().size(), 1u);
}

TEST_F(PaletteTest, TheLayoutOfTheShownPalettesComesBackWithTheNextRelease)
{
    // With the start-up palette there are now three. The order of creation matters: the one made
    // last is the active one, which the layout lists first.
    PaletteWindow& hidden = newPalette();
    PaletteWindow& last = newPalette();
    wxAuiManager& docking = editor.frame().dockingManager();
    docking.GetPane(&last).Float().FloatingPosition(100, 120);
    docking.GetPane(&hidden).Hide();
    // Changes to a pane's info take effect in the docking manager only with Update. Destroying the
    // palettes comes after it, so the layout is taken from the final state.
    docking.Update();
    workbench().palettes().destroyPalettes();
    EXPECT_TRUE(workbench().palettes().palettes().empty());
    // The start-up palette and the floating one; the hidden one is gone.
    workbench().palettes().restorePalettes();
    ASSERT_EQ(workbench().palettes().palettes().size(), 2u);
    // The layout lists the active palette first; restored first, it ends
    // up behind the start-up one.
    auto* floating = dynamic_cast<PaletteWindow*>(workbench().palettes().palettes().back());
    EXPECT_TRUE(docking.GetPane(floating).IsFloating());
    EXPECT_EQ(docking.GetPane(floating).floating_pos, wxPoint(100, 120));
    // The start-up palette is restored last and so ends up active, docked as it was before.
    auto* active = dynamic_cast<PaletteWindow*>(workbench().palettes().getActivePalette());
    EXPECT_FALSE(docking.GetPane(active).IsFloating());
}

TEST_F(PaletteTest, TheThicknessSliderTurnsCustomThicknessOnAndEnteringTheDoodadPageAppliesIt)
{
    PaletteWindow& palette = newPalette();
    choosePage(palette, PaletteKind::Doodad);
    BrushThicknessPanel& thickness = toolOf<BrushThicknessPanel>(palette, PaletteKind::Doodad);
    EXPECT_EQ(thickness.GetName(), "Brush Thickness");
    // Entering the page applied the slider's start, position 5: 8 %.
    EXPECT_FLOAT_EQ(workbench().brush().brushContext().thicknessRatio, 0.08f);
    EXPECT_FALSE(workbench().brush().brushContext().customThickness);

    // The user drags the slider to 10 and lets go.
    thickness.slider()->SetValue(10);
    wxScrollEvent released(wxEVT_SCROLL_THUMBRELEASE, thickness.slider()->GetId(), 10, wxHORIZONTAL);
    released.SetEventObject(thickness.slider());
    thickness.slider()->GetEventHandler()->ProcessEvent(released);
    EXPECT_TRUE(thickness.checkBox()->GetValue());
    EXPECT_TRUE(workbench().brush().brushContext().customThickness);
    EXPECT_FLOAT_EQ(workbench().brush().brushContext().thicknessRatio, 0.8f);

    // Clearing the box keeps the ratio.
    thickness.checkBox()->SetValue(false);
    wxCommandEvent cleared(wxEVT_CHECKBOX, thickness.checkBox()->GetId());
    cleared.SetInt(0);
    cleared.SetEventObject(thickness.checkBox());
    thickness.checkBox()->GetEventHandler()->ProcessEvent(cleared);
    EXPECT_FALSE(workbench().brush().brushContext().customThickness);
    EXPECT_FLOAT_EQ(workbench().brush().brushContext().thicknessRatio, 0.8f);

    // Coming back with the slider at 1 gives 1 % and leaves the flag alone.
    choosePage(palette, PaletteKind::Terrain);
    // The slider moves while another page is shown and no event is sent, so the ratio of 0.01 can
    // come only from entering the doodad page.
    thickness.slider()->SetValue(1);
    choosePage(palette, PaletteKind::Doodad);
    EXPECT_FLOAT_EQ(workbench().brush().brushContext().thicknessRatio, 0.01f);
    EXPECT_FALSE(workbench().brush().brushContext().customThickness);
}

TEST_F(PaletteTest, AtTheFirstWindowSizeEveryBrushPageShowsItsToolPanelsWhole)
{
    // The first start's window: no size stored yet.
    ASSERT_EQ(editor.frame().GetSize(), wxSize(700, 500));
    auto* palette = dynamic_cast<PaletteWindow*>(workbench().palettes().getActivePalette());
    ASSERT_NE(palette, nullptr);
    // Taken in screen coordinates, because the pages are measured with GetScreenRect.
    const wxRect client(editor.frame().ClientToScreen(wxPoint(0, 0)), editor.frame().GetClientSize());
    for (PaletteKind kind : {PaletteKind::Terrain, PaletteKind::Doodad, PaletteKind::Item, PaletteKind::Raw}) {
        choosePage(*palette, kind);
        PalettePanel& page = *palette->page(kind);
        // The page got the height its contents need, and all of it is on screen.
        EXPECT_LE(page.GetSizer()->GetMinSize().y, page.GetClientSize().y) << page.GetName();
        const wxRect shown = page.GetScreenRect();
        EXPECT_TRUE(client.Contains(shown)) << page.GetName() << " at " << shown.y << " + " << shown.height
                                            << ", the frame's client area ends at " << client.GetBottom();
    }
}

TEST_F(PaletteTest, NewPaletteAddsAShownPaletteWhoseBrushBecomesCurrent)
{
    const std::size_t before = workbench().palettes().palettes().size();
    PaletteWindow& palette = newPalette();
    EXPECT_EQ(workbench().palettes().palettes().size(), before + 1);
    const wxAuiPaneInfo& pane = editor.frame().dockingManager().GetPane(&palette);
    EXPECT_TRUE(pane.IsShown());
    EXPECT_EQ(pane.caption, "Palette");
    // Palettes may not dock at the top or bottom edge.
    EXPECT_FALSE(pane.IsTopDockable());
    EXPECT_FALSE(pane.IsBottomDockable());
    EXPECT_EQ(workbench().brush().getCurrentBrush(), palette.getSelectedBrush());
}

TEST_F(PaletteTest, ASelectActionWithEveryPalettePaneHiddenShowsTheActiveOneAgain)
{
    PaletteWindow& second = newPalette();
    wxAuiManager& docking = editor.frame().dockingManager();
    // Hides the start-up palette as well as the new one, so no pane is left that could show the
    // chosen page. The docking manager knows panes by their window, hence the cast from the view.
    for (PaletteView* view : workbench().palettes().palettes()) {
        docking.GetPane(dynamic_cast<PaletteWindow*>(view)).Hide();
    }
    docking.Update();
    editor.choose(SELECT_ITEM);
    EXPECT_TRUE(docking.GetPane(&second).IsShown());
    EXPECT_EQ(second.getSelectedKind(), PaletteKind::Item);
    EXPECT_EQ(workbench().brush().getCurrentBrush(), second.getSelectedBrush());
    // With one pane shown the hidden ones stay hidden.
    auto* first = dynamic_cast<PaletteWindow*>(workbench().palettes().palettes().back());
    editor.choose(SELECT_TERRAIN);
    EXPECT_FALSE(docking.GetPane(first).IsShown());
    EXPECT_EQ(second.getSelectedKind(), PaletteKind::Terrain);
}
