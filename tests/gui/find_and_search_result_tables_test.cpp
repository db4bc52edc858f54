// The find dialogs' decisions without windows (what a text matches, how the
// keys move the selection) and the lines of the search-result pane.
#include "gui/core/find_dialog_matches.h"
#include "gui/core/find_list_navigation.h"
#include "gui/core/search_result_lines.h"

#include "editing/brush_registry.h"
#include "editing/eraser_brush.h"
#include "editing/raw_brush.h"
#include "support/scoped_item_types.h"

#include <gtest/gtest.h>

namespace {

// Registers four named item types with their raw brushes beside the built-in brushes, then checks
// which names a typed text finds. The text goes through normaliseFindText first, and the same
// result is given to the brush search and the item search. The other two tests need no registry:
// one feeds a row, a key and a list height to movedFindSelection, the other adds hits to
// SearchResultLines and reads them back sorted.
class FindMatchesTest : public testing::Test {
protected:
    FindMatchesTest()
    {
        registry.initBuiltinBrushes();
        addItem(5, "house plant", false);
        addItem(6, "gold coin", true);
        addItem(7, "\xC3\x96lfass", true); // "Ölfass": the capital outside ASCII stays
        addItem(65535, "last coin", true);
        // The largest uint16_t value: a 16-bit counter running up to and including it would wrap
        // to 0 and not end.
        itemTypes().maxItemId = 65535;
    }
    // Runs before the members are destroyed, so the brushes go while the item types still exist.
    ~FindMatchesTest() override { registry.clear(); }

    void addItem(uint16_t id, const std::string& name, bool pickupable)
    {
        ItemType& type = types.add(id);
        type.name = name;
        type.pickupable = pickupable;
        RAWBrush::makeFor(id, registry);
    }

    static std::vector<std::string> names(const std::vector<Brush*>& brushes)
    {
        std::vector<std::string> result;
        for (const Brush* brush : brushes) {
            result.push_back(brush->getName());
        }
        return result;
    }

    ScopedItemTypes types;
    BrushRegistry registry;
};

} // namespace

TEST_F(FindMatchesTest, BrushesAndItemTypesAreFoundByAnyPartOfTheirName)
{
    struct Case {
        std::string typed;
        std::vector<std::string> brushes;
        std::vector<std::string> items;
    };
    // An item brush's name ends in a colon and its id, so ":655" finds "last coin:65535". Item
    // brushes show up only in the items column: "coin" gives no brushes. Only ASCII letters are
    // folded, so "HOUSE" matches "house plant" while a small \xC3\xB6 does not match the capital
    // one.
    const Case cases[] = {
        {"h", {}, {}}, // one letter is too short
        {"HOUSE", {"House Brush", "House Exit Brush"}, {"house plant:5"}},
        {"coin", {}, {"gold coin:6", "last coin:65535"}},
        {":655", {}, {"last coin:65535"}},
        {"\xC3\x96l", {}, {"\xC3\x96lfass:7"}},
        {"\xC3\xB6l", {}, {}},
        {"zz", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string text = normaliseFindText(c.typed);
        EXPECT_EQ(names(matchingBrushes(registry, text)), c.brushes);
        EXPECT_EQ(names(matchingItemBrushes(registry, text, nullptr)), c.items);
    }
    // With the filter, "o" is still too short, though it occurs in both coins. "an" and "pl" occur
    // only in "house plant", which is not pickupable, so they find nothing.
    const ItemTypeFilter pickupable = [](const ItemType& type) { return type.isPickupable(); };
    EXPECT_EQ(names(matchingItemBrushes(registry, "o", pickupable)), std::vector<std::string>{});
    EXPECT_EQ(names(matchingItemBrushes(registry, "an", pickupable)), std::vector<std::string>{});
    EXPECT_EQ(names(matchingItemBrushes(registry, "pl", pickupable)), std::vector<std::string>{});
    EXPECT_EQ(names(matchingItemBrushes(registry, "co", pickupable)), (std::vector<std::string>{"gold coin:6", "last coin:65535"}));

    // The largest id comes back whole; 0 stands for a brush without an item and for no brush.
    EXPECT_EQ(itemIdOfBrush(registry.itemBrushes().find(65535)->raw), 65535);
    EXPECT_EQ(itemIdOfBrush(registry.builtins().eraser), 0);
    EXPECT_EQ(itemIdOfBrush(nullptr), 0);
}

TEST(FindListNavigation, KeysMoveTheSelectionWithinTheRows)
{
    using K = FindListKey;
    struct Case {
        int selected, rows;
        K key;
        int height, expected;
    };
    // A selection of -1 means none: a key then picks row 0, or stays at -1 when there are no rows.
    // At height 400 a page is 13 rows, so 0 goes to 13, 13 stops at 19 instead of 26, and 15 goes
    // back to 2. At height 31 a page is one row.
    const Case cases[] = {
        {-1, 20, K::Down, 400, 0},   {-1, 20, K::PageUp, 400, 0}, {0, 20, K::Up, 400, 0},
        {0, 20, K::Down, 400, 1},    {0, 20, K::PageDown, 400, 13}, {13, 20, K::PageDown, 400, 19},
        {19, 20, K::Down, 400, 19},  {15, 20, K::PageUp, 400, 2},  {5, 20, K::PageUp, 400, 0},
        {-1, 0, K::Down, 400, -1},   {0, 20, K::PageDown, 31, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(movedFindSelection(c.selected, c.rows, c.key, c.height), c.expected)
            << c.selected << " " << c.rows << " " << int(c.key) << " " << c.height;
    }
}

TEST(SearchResultLines, LinesReadDescriptionAndPositionInTheOrderOfTheirText)
{
    EXPECT_EQ(SearchResultLines::lineText("Gold Coin", 1000, 1000, 7), "Gold Coin (1000:1000:7)");
    SearchResultLines lines;
    lines.add("coin", 9, 5, 7);
    lines.add("coin", 10, 5, 7);
    lines.add("bag", 300, 1, 15);
    lines.add("coin", 10, 5, 7);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.line(0).text, "bag (300:1:15)");
    EXPECT_EQ(lines.line(0).position, Position(300, 1, 15));
    // By the whole text: (10:5:7) before (9:5:7); two equal hits both stay.
    EXPECT_EQ(lines.line(1).text, "coin (10:5:7)");
    EXPECT_EQ(lines.line(2).text, "coin (10:5:7)");
    // The first hit added is now last, and its position has moved along with its text.
    EXPECT_EQ(lines.line(3).position, Position(9, 5, 7));
    lines.clear();
    EXPECT_TRUE(lines.empty());
    // Clearing an already empty list is allowed, and the next line added starts at index 0 again.
    lines.clear();
    lines.add("after", 1, 2, 3);
    EXPECT_EQ(lines.line(0).text, "after (1:2:3)");
}
