// The searches of the Edit menu as the result pane gets them: which command
// searches for what, the 500-hit limit with its notice, and the load bar
// around the walk.
#include "shell/core/map_search.h"

#include "model/container.h"
#include "model/map.h"
#include "model/tile.h"
#include "shell/core/menu_action.h"
#include "support/scoped_item_types.h"
#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace MenuAction;

// Unscoped, so each name converts to the uint16_t id that the type table and Item::create take.
// SetUp registers all four; a new id must be added there too, since the expected descriptions use
// the registered names.
enum TestItem : uint16_t { grass = 100, coin = 200, bag = 300, letter = 400 };

class MapSearchTest : public testing::Test {
protected:
    void SetUp() override
    {
        types.add(grass).group = ItemGroup::Ground;
        types.add(coin).name = "coin";
        types.add(bag, ItemKind::Container).name = "bag";
        types.add(letter).name = "letter";
    }

    // Creates the tile on first use and gives it ground only if it has none, so calling it again
    // for the same position returns the same tile with its items untouched.
    Tile& tileAt(int x, int y, int z)
    {
        Tile* tile = map.getOrCreateTile(x, y, z);
        if (!tile->ground) {
            tile->ground = Item::create(grass);
        }
        return *tile;
    }

    // Appends to the tile's items, so two calls for one position stack. The reference is to the
    // item on the map, which lets a test set ids or text after placing and have the search see
    // them.
    Item& place(int x, int y, int z, uint16_t id)
    {
        Tile& tile = tileAt(x, y, z);
        tile.items.push_back(Item::create(id));
        return *tile.items.back();
    }

    // Keeps the order of the hits, so comparing the result checks the order of the walk as well as
    // the texts.
    static std::vector<std::string> descriptions(const std::vector<SearchHit>& hits)
    {
        std::vector<std::string> texts;
        for (const SearchHit& hit : hits) {
            texts.push_back(hit.description);
        }
        return texts;
    }

    ScopedItemTypes types;
    ScopedScriptedFrontEnd frontEnd;
    Map map;
};

} // namespace

TEST_F(MapSearchTest, EachSearchCommandLooksForItsOwnProperties)
{
    place(10, 10, 7, coin).setUniqueId(1000);
    place(11, 10, 7, coin).setActionId(7);
    // The cast relies on SetUp having registered bag as ItemKind::Container.
    auto* filled = static_cast<Container*>(&place(12, 10, 6, bag));
    filled->addItem(Item::create(coin));
    place(13, 10, 7, bag); // empty: never a container hit
    place(14, 10, 7, letter).setText("hi");
    // Carries every property at once, so it must turn up in all five searches below.
    Item& everything = place(15, 10, 8, bag);
    everything.setUniqueId(5);
    everything.setActionId(6);
    everything.setText("all");
    static_cast<Container&>(everything).addItem(Item::create(coin));

    struct Case {
        int action;
        std::vector<std::string> lines;
    };
    // Each suffix brings a space on both sides, hence the trailing space after "(Container)" and
    // the double space where "(Text: all)" follows it. The order is not by floor: the bag on floor
    // 6 comes after two coins on floor 7.
    const Case cases[] = {
        {SEARCH_EVERYTHING,
         {"UID:1000 coin", "AID:7 coin", "bag (Container) ", "letter (Text: hi) ",
          "UID:5 AID:6 bag (Container)  (Text: all) "}},
        {SEARCH_UNIQUE, {"UID:1000 coin", "UID:5 AID:6 bag (Container)  (Text: all) "}},
        {SEARCH_ACTION, {"AID:7 coin", "UID:5 AID:6 bag (Container)  (Text: all) "}},
        {SEARCH_CONTAINER, {"bag (Container) ", "UID:5 AID:6 bag (Container)  (Text: all) "}},
        {SEARCH_WRITEABLE, {"letter (Text: hi) ", "UID:5 AID:6 bag (Container)  (Text: all) "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const std::optional<SpecialItemSearch> switches = specialSearchOfAction(c.action);
        ASSERT_TRUE(switches.has_value());
        const std::vector<SearchHit> hits = findSpecialHits(map, *switches);
        EXPECT_EQ(descriptions(hits), c.lines);
    }
    const std::vector<SearchHit> all = findSpecialHits(map, *specialSearchOfAction(SEARCH_EVERYTHING));
    EXPECT_EQ(all[2].position, Position(12, 10, 6));
    EXPECT_EQ(all[4].position, Position(15, 10, 8));
    // Nothing besides the five searches has switches; nothing was told.
    EXPECT_FALSE(specialSearchOfAction(FIND_ITEM).has_value());
    EXPECT_FALSE(specialSearchOfAction(MAP_REMOVE_ITEMS).has_value());
    // Searching only reads: it leaves no message behind and does not mark the map as changed.
    EXPECT_TRUE(frontEnd->messages.empty());
    EXPECT_FALSE(map.hasChanged());
}

TEST_F(MapSearchTest, FindingAnItemKeepsFiveHundredHitsAndGivesTheNoticeOnlyBeyondThem)
{
    struct Case {
        int placed;
        std::size_t hits;
        bool notice;
    };
    // 500 and 501 are the two sides of the limit: exactly 500 hits fill the list without a notice,
    // and one more brings it while the list stays at 500.
    for (const Case& c : {Case{600, 500, true}, Case{501, 500, true}, Case{500, 500, false}, Case{2, 2, false}}) {
        SCOPED_TRACE(c.placed);
        // Map and messages outlive a round, so both are emptied or the coins and notice of the
        // previous case would count again.
        map.clear();
        frontEnd->messages.clear();
        for (int i = 0; i < c.placed; ++i) {
            // Rows of 50 give each coin its own tile: i = 599 lands on x = 149, y = 111.
            place(100 + i % 50, 100 + i / 50, 7, coin);
        }
        // Lies outside the coin grid and has another id. Were it matched, the case of 500 coins
        // would go over the limit and show a notice.
        place(99, 99, 7, letter);
        const std::vector<SearchHit> hits = findItemHits(map, coin);
        EXPECT_EQ(hits.size(), c.hits);
        EXPECT_TRUE(std::all_of(hits.begin(), hits.end(), [](const SearchHit& hit) { return hit.description == "coin"; }));
        ASSERT_EQ(frontEnd->messages.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(frontEnd->messages[0].caption, "Notice");
            EXPECT_EQ(frontEnd->messages[0].text, "Only the first 500 results will be displayed.");
            EXPECT_EQ(frontEnd->messages[0].style, DIALOG_STYLE_OK);
        }
    }
}

TEST_F(MapSearchTest, TheWalkRunsUnderItsLoadBarAndReportsProgressOnALargeMap)
{
    // More tiles than one progress step, so the bar moves while the walk runs.
    for (int i = 0; i < 70000; ++i) {
        // Rows of 300 tiles: the last one, i = 69999, is at x = 99, y = 233.
        tileAt(i % 300, i / 300, 7);
    }
    // This position already has a tile from the loop (i = 1505), so the total stays at 70000.
    place(5, 5, 7, coin).setActionId(1);
    const std::vector<SearchHit> hits = findSpecialHits(map, *specialSearchOfAction(SEARCH_ACTION));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].position, Position(5, 5, 7));
    EXPECT_EQ(frontEnd->loadBarsOpened, 1);
    EXPECT_EQ(frontEnd->loadBarsClosed, 1);
    EXPECT_EQ(frontEnd->loadBarTexts.front(), "Searching map...(0%)");
    // The values depend on the tile count: 46 percent of 70000 is 32200 tiles and 93 percent is
    // 65100, so the bar moves twice at about even distances. Changing the number of tiles changes
    // this list.
    EXPECT_EQ(frontEnd->loadBarValues, (std::vector<int>{46, 93}));
    EXPECT_FALSE(workbench().frontEnd().hasLoadBar());

    // The counters add up over the test, so a second search of the other kind must bring both from
    // 1 to 2.
    findItemHits(map, coin);
    EXPECT_EQ(frontEnd->loadBarsOpened, 2);
    EXPECT_EQ(frontEnd->loadBarsClosed, 2);
}
