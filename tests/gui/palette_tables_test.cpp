// The palettes' decisions without windows: the pages a release gets, the
// order pages are asked for a brush, the brush box grid, the view styles,
// the layout text and the tool panels' buttons.
#include "gui/core/brush_box_grid.h"
#include "gui/core/brush_list_keys.h"
#include "gui/core/brush_tool_buttons.h"
#include "shell/core/palette_layout_text.h"
#include "gui/core/palette_pages.h"
#include "gui/core/palette_view_style.h"
#include "shell/core/menu_action.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <algorithm>

namespace {
using K = PaletteKind;
}

// The releases sit on both sides of each change in the page list: the House page comes in between
// 3 and 4, the Waypoint page between 11 and 12. The house flag matters at release 3, where it puts
// the House page in the same place it has from 4 on, after Item.
TEST(PaletteTables, PagesOfAReleaseInTheirOrder)
{
    struct Case {
        int release;
        bool use760Houses;
        std::vector<K> pages;
    };
    const Case cases[] = {
        {3, false, {K::Terrain, K::Doodad, K::Item, K::Creature, K::Raw}},
        {3, true, {K::Terrain, K::Doodad, K::Item, K::House, K::Creature, K::Raw}},
        {4, false, {K::Terrain, K::Doodad, K::Item, K::House, K::Creature, K::Raw}},
        {11, false, {K::Terrain, K::Doodad, K::Item, K::House, K::Creature, K::Raw}},
        {12, false, {K::Terrain, K::Doodad, K::Item, K::House, K::Waypoint, K::Creature, K::Raw}},
        {20, false, {K::Terrain, K::Doodad, K::Item, K::House, K::Waypoint, K::Creature, K::Raw}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(palettePageKinds(c.release, c.use760Houses), c.pages) << c.release;
    }
    // None has a title as well, so a caller can ask for one without testing the kind first. It is
    // also what an action that selects no page gives, as NEW_PALETTE does below.
    EXPECT_EQ(palettePageTitle(K::None), "Unknown");
    EXPECT_EQ(palettePageTitle(K::Raw), "RAW Palette");
    EXPECT_EQ(palettePageTitle(K::Waypoint), "Waypoint Palette");
    EXPECT_EQ(pageOfSelectAction(MenuAction::SELECT_TERRAIN), K::Terrain);
    EXPECT_EQ(pageOfSelectAction(MenuAction::SELECT_CREATURE), K::Creature);
    EXPECT_EQ(pageOfSelectAction(MenuAction::SELECT_HOUSE), K::House);
    EXPECT_EQ(pageOfSelectAction(MenuAction::SELECT_WAYPOINT), K::Waypoint);
    EXPECT_EQ(pageOfSelectAction(MenuAction::SELECT_RAW), K::Raw);
    EXPECT_EQ(pageOfSelectAction(MenuAction::NEW_PALETTE), K::None);
}

TEST(PaletteTables, BrushSearchAsksTheHintedPageFirstAndNoPageTwice)
{
    // Without a hint the order has five pages; House and Waypoint are not among them.
    EXPECT_EQ(brushSearchOrder(K::None), (std::vector<K>{K::Terrain, K::Doodad, K::Item, K::Creature, K::Raw}));
    // A doodad brush offered with the item hint: the item page once, first.
    EXPECT_EQ(brushSearchOrder(K::Item), (std::vector<K>{K::Item, K::Terrain, K::Doodad, K::Creature, K::Raw}));
    // The hinted page moves to the front and the rest keep their relative order, so Raw goes from
    // last to first and the others shift back by one.
    EXPECT_EQ(brushSearchOrder(K::Raw), (std::vector<K>{K::Raw, K::Terrain, K::Doodad, K::Item, K::Creature}));
    // Terrain is not a hint of its own: it comes first anyway.
    EXPECT_EQ(brushSearchOrder(K::Terrain), (std::vector<K>{K::Terrain, K::Doodad, K::Item, K::Creature, K::Raw}));
}

TEST(PaletteTables, BrushBoxColumnsFromTheColumnSetting)
{
    struct Case {
        int setting;
        int large;
        int small;
    };
    // The small grid gets one column more than the setting, the large grid the setting itself but
    // at most 5, and neither falls below 1. So 8 gives 9 small and 5 large columns, while -1 gives
    // 0 small columns before the lower limit raises it to 1.
    const Case cases[] = {{8, 5, 9}, {1, 1, 2}, {0, 1, 1}, {-1, 1, 1}, {-20, 1, 1}, {9, 5, 10}, {2, 2, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(brushBoxColumns(c.setting, true), c.large) << c.setting;
        EXPECT_EQ(brushBoxColumns(c.setting, false), c.small) << c.setting;
    }
}

TEST(PaletteTables, BrushBoxRowsAndScrollHeight)
{
    // Rows are filled from the front and the last one takes the remainder: 7 boxes in 5 columns
    // make 5 and 2.
    EXPECT_EQ(brushBoxRows(7, 5), (std::vector<int>{5, 2}));
    // The scroll units count the full rows, by whole division: 7 / 5 is 1, 10 / 5 is 2 and 3 / 5
    // is 0.
    EXPECT_EQ(brushBoxScrollUnits(7, 5), 1);
    EXPECT_EQ(brushBoxRows(10, 5), (std::vector<int>{5, 5}));
    EXPECT_EQ(brushBoxScrollUnits(10, 5), 2);
    EXPECT_EQ(brushBoxRows(3, 5), (std::vector<int>{3}));
    EXPECT_EQ(brushBoxScrollUnits(3, 5), 0);
    // No brushes means no rows at all, not one row of zero boxes.
    EXPECT_TRUE(brushBoxRows(0, 1).empty());
}

TEST(PaletteTables, ViewStyleTextsAreExactElseTheStyleStays)
{
    using S = PaletteViewStyle;
    // The second argument is the style to keep when the text is not known. In the four known texts
    // it differs from the expected result, so a match cannot be mistaken for the fallback.
    EXPECT_EQ(viewStyleFromText("large icons", S::ListBox), S::LargeIcons);
    EXPECT_EQ(viewStyleFromText("small icons", S::ListBox), S::SmallIcons);
    EXPECT_EQ(viewStyleFromText("listbox", S::LargeIcons), S::ListBox);
    EXPECT_EQ(viewStyleFromText("textlistbox", S::LargeIcons), S::TextListBox);
    // Matching is case-sensitive, so this text is unknown and the current style is returned.
    EXPECT_EQ(viewStyleFromText("Large Icons", S::SmallIcons), S::SmallIcons);
    EXPECT_EQ(viewStyleFromText("", S::LargeIcons), S::LargeIcons);
}

TEST(PaletteTables, LayoutTextSplitsAtEveryBar)
{
    struct Case {
        std::string text;
        std::vector<std::string> descriptions;
    };
    // A bar ends a description, it does not separate two. That is why a lone bar holds one empty
    // description and an empty text none, and why text after the last bar still counts.
    const Case cases[] = {
        {"", {}},
        {"a=1;b=2|", {"a=1;b=2"}},
        {"one|two|", {"one", "two"}},
        {"one||two|", {"one", "", "two"}},
        {"one|tail", {"one", "tail"}},
        {"|", {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitPaletteLayout(c.text), c.descriptions) << c.text;
    }
    // Joining puts a bar after each description, the last one included, so splitting the result
    // gives the same list back.
    EXPECT_EQ(joinPaletteLayout({"one", "two"}), "one|two|");
    EXPECT_EQ(joinPaletteLayout({}), "");
    EXPECT_EQ(splitPaletteLayout(joinPaletteLayout({"x=1", "y=2"})), (std::vector<std::string>{"x=1", "y=2"}));
}

TEST(PaletteTables, SizeButtonOfEveryBrushSize)
{
    struct Case {
        int size;
        int button;
    };
    // Sizes without a button of their own give index 0, the same as size 0; that holds for the
    // gaps such as 3 and 5 as well as for -1 and 12.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 3}, {5, 0}, {6, 4}, {7, 0},
                          {8, 5}, {9, 0}, {10, 0}, {11, 6}, {12, 0}, {-1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(sizeButtonIndex(c.size), c.button) << c.size;
    }
    // The size passed in and the number in the tool tip differ for this button: index 6 comes from
    // size 11 in the table above.
    EXPECT_STREQ(sizeButtons()[6].toolTip, "Brush size 12");
    EXPECT_EQ(sizeButtons()[6].id, 7072);
}

TEST(PaletteTables, ToolPanelRowsHoldEveryButtonOnce)
{
    for (bool large : {true, false}) {
        std::vector<int> sizes;
        // The rows are laid end to end, so large and small panels can be held against one list
        // although they break their rows differently.
        for (const auto& row : sizePanelRows(large)) {
            sizes.insert(sizes.end(), row.begin(), row.end());
        }
        EXPECT_EQ(sizes, (std::vector<int>{SQUARE_BUTTON, CIRCLE_BUTTON, SPACER, 0, 1, 2, 3, 4, 5, 6}));
        int tools = 0;
        for (const auto& row : toolPanelRows(large)) {
            // Only entries of zero and above are counted as tools; a negative entry would not add
            // to the total.
            tools += int(std::count_if(row.begin(), row.end(), [](int i) { return i >= 0; }));
        }
        EXPECT_EQ(tools, 12);
    }
    EXPECT_EQ(sizePanelRows(true).size(), 2u);
    EXPECT_EQ(sizePanelRows(false).size(), 1u);
    EXPECT_EQ(toolPanelRows(true)[0], (std::vector<int>{0, 1, 8, 9, 10, 11}));
    EXPECT_EQ(toolPanelRows(false)[1], (std::vector<int>{8, 9, 10, 11}));
    EXPECT_STREQ(toolButtons()[9].toolTip, "NO PVP Tool");
}

TEST(PaletteTables, DoodadThicknessOfEverySliderPosition)
{
    const int percents[] = {1, 2, 3, 5, 8, 13, 23, 35, 50, 80};
    for (int position = 1; position <= 10; ++position) {
        // Positions start at 1, so position 1 reads the first percentage and position 10 the last.
        EXPECT_EQ(doodadThicknessPercent(position), percents[position - 1]);
    }
    // Positions outside the slider's range take the value of the nearest end.
    EXPECT_EQ(doodadThicknessPercent(0), 1);
    EXPECT_EQ(doodadThicknessPercent(11), 80);
}

TEST(PaletteTables, BrushListsKeepTheirMovingKeysAndPassTheRestOn)
{
    struct Case {
        int key;
        bool eatsAll;
        bool kept;
    };
    // Home, End and the page keys are kept even without eatsAll, the arrows only with it. Other
    // keys are passed on even when eatsAll is set.
    const Case cases[] = {
        {WXK_HOME, false, true}, {WXK_END, false, true},     {WXK_PAGEUP, false, true}, {WXK_PAGEDOWN, false, true},
        {WXK_UP, true, true},    {WXK_DOWN, true, true},     {WXK_LEFT, true, true},    {WXK_RIGHT, true, true},
        {WXK_UP, false, false},  {WXK_RIGHT, false, false},  {'Z', true, false},        {WXK_ESCAPE, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(brushListKeepsKey(c.key, c.eatsAll), c.kept) << c.key << " " << c.eatsAll;
    }
}
