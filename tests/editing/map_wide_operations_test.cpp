// Searching a whole map for items and the removals that change it in place.
#include "editing/item_search.h"
#include "editing/map_removals.h"
#include "model/container.h"
#include "model/map.h"
#include "model/tile.h"

#include "support/scoped_item_types.h"
#include "model/reporter.h"
#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

namespace {

// Being unscoped, the enumerators convert implicitly to the integer ids taken by types.add() and
// Item::create(), and compare directly with getId().
enum TestItem : uint16_t { grass = 100, wall = 101, coin = 200, bag = 300, corpse = 400 };

// The members are destroyed in reverse order of declaration, so the map and the items it holds go
// first, while the registered item types still exist. Keep types declared before map.
class MapWideTest : public testing::Test {
protected:
    void SetUp() override
    {
        types.add(grass).group = ItemGroup::Ground;
        types.add(wall).unpassable = true;
        types.add(coin).name = "coin";
        types.add(bag, ItemKind::Container).name = "bag";
        types.add(corpse).name = "dead rat";
    }

    // Gives the tile a ground and nothing else, then calls update() so that its derived flags
    // match. On a position that already has a tile, the ground is replaced.
    Tile* walkable(int x, int y, int z)
    {
        Tile* tile = map.getOrCreateTile(x, y, z);
        tile->ground = Item::create(grass);
        tile->update();
        return tile;
    }

    // Builds on walkable(), so update() runs a second time here: the first call came before the
    // wall was pushed and could not take it into account.
    Tile* blocking(int x, int y, int z)
    {
        Tile* tile = walkable(x, y, z);
        tile->items.push_back(Item::create(wall));
        tile->update();
        return tile;
    }

    // Coins on tiles of one row, one a tile.
    void placeCoins(int count)
    {
        for (int x = 0; x < count; ++x) {
            // The x coordinate equals the order of placement, which lets a test tell from a
            // result's tile which coin it is.
            walkable(x, 5, 7)->items.push_back(Item::create(coin));
        }
    }

    ScopedItemTypes types;
    ScopedScriptedFrontEnd frontEnd;
    Map map;
};

// The cast relies on SetUp having registered bag as ItemKind::Container. The tile holds the bag;
// the returned pointer is only for filling it or comparing against results.
Container* addBag(Tile& tile)
{
    tile.items.push_back(Item::create(bag));
    return static_cast<Container*>(tile.items.back());
}

} // namespace

TEST_F(MapWideTest, SearchByIdKeepsTheFirstFiveHundredAndTellsWhenThereAreMore)
{
    struct Case {
        int placed;
        size_t results;
        bool limitReached;
    };
    // The pair 500 and 501 pins the boundary: exactly 500 matches fill the list without setting
    // limitReached, and only a further match sets it.
    for (const Case& c : {Case{600, 500, true}, Case{500, 500, false}, Case{501, 500, true}, Case{3, 3, false}}) {
        SCOPED_TRACE(c.placed);
        // The map is shared by the cases, so without clearing it the coins left by the case of 600
        // would be counted in the case of 500.
        map.clear();
        placeCoins(c.placed);
        ItemSearch search;
        search.itemId = coin;
        searchItemsById(map, search);
        EXPECT_EQ(search.results.size(), c.results);
        EXPECT_EQ(search.limitReached, c.limitReached);
        EXPECT_EQ(search.results.front().tile->getX(), 0);
        // With one coin at each x from 0, the last result sits at results - 1: x = 499 for 600
        // coins, x = 2 for 3. Together with the check on the first result this shows that the
        // earliest tiles are the ones kept.
        EXPECT_EQ(search.results.back().tile->getX(), int(c.results) - 1);
        EXPECT_EQ(search.results.back().item->getId(), coin);
    }
    // Neither the search nor the direct placing and clearing done above may leave the map marked
    // as changed.
    EXPECT_FALSE(map.hasChanged());
}

TEST_F(MapWideTest, BothSearchesFindAnItemInsideANestedContainerWhichRemovalLeaves)
{
    Tile* tile = walkable(3, 3, 7);
    Container* outer = addBag(*tile);
    auto inner = Item::create(bag);
    auto hidden = Item::create(coin);
    hidden->setUniqueId(1234);
    // Taken before the std::move below empties the unique pointer; the raw address then identifies
    // the coin wherever it ends up.
    Item* hiddenItem = hidden.get();
    static_cast<Container*>(inner.get())->addItem(std::move(hidden));
    outer->addItem(std::move(inner));

    ItemSearch byId;
    byId.itemId = coin;
    searchItemsById(map, byId);
    ASSERT_EQ(byId.results.size(), 1u);
    EXPECT_EQ(byId.results[0].item, hiddenItem);
    // The result names the map tile on which the outermost bag stands, however deep the item lies.
    EXPECT_EQ(byId.results[0].tile, tile);

    SpecialItemSearch special;
    special.uniqueIds = true;
    searchSpecialItems(map, special);
    ASSERT_EQ(special.results.size(), 1u);
    EXPECT_EQ(special.results[0].item, hiddenItem);

    // Removal looks at what lies directly on a tile and does not open containers, so the coin that
    // both searches found counts as 0 removed and the map stays unmarked.
    EXPECT_EQ(removeItemsById(map, coin), 0u);
    EXPECT_FALSE(map.hasChanged());
}

TEST_F(MapWideTest, ContainersAreFoundBreadthFirstAfterTheirBag)
{
    Tile* tile = walkable(3, 3, 7);
    Container* outer = addBag(*tile);
    auto inner = Item::create(bag);
    static_cast<Container*>(inner.get())->addItem(Item::create(coin));
    // The order of adding matters to the checks below: the inner bag becomes content 0 and the
    // loose coin content 1.
    outer->addItem(std::move(inner));
    outer->addItem(Item::create(coin));
    addBag(*tile);

    SpecialItemSearch special;
    special.containers = true;
    searchSpecialItems(map, special);
    // The outer bag and the inner one; the empty bag on top is no result.
    ASSERT_EQ(special.results.size(), 2u);
    EXPECT_EQ(special.results[0].item, outer);
    EXPECT_EQ(special.results[1].item, outer->getContents()[0].get());

    ItemSearch coins;
    coins.itemId = coin;
    searchItemsById(map, coins);
    ASSERT_EQ(coins.results.size(), 2u);
    // The coin beside the inner bag comes before the one inside it.
    EXPECT_EQ(coins.results[0].item, outer->getContents()[1].get());
}

TEST_F(MapWideTest, SpecialSearchMatchesEachChosenProperty)
{
    Tile* tile = walkable(1, 1, 7);
    for (int i = 0; i < 3; ++i) {
        tile->items.push_back(Item::create(coin));
    }
    // Each coin gets a different property, so a search for one property can match only one of
    // them.
    tile->items[0]->setActionId(7);
    tile->items[1]->setText("hello");
    tile->items[2]->setUniqueId(5);

    SpecialItemSearch actions;
    actions.actionIds = true;
    searchSpecialItems(map, actions);
    ASSERT_EQ(actions.results.size(), 1u);
    EXPECT_EQ(actions.results[0].item, tile->items[0]);

    SpecialItemSearch all;
    // Results of the chosen properties are joined, not intersected: three coins with one property
    // each give 3 results. No bag is present, so containers adds nothing.
    all.uniqueIds = all.actionIds = all.containers = all.texts = true;
    searchSpecialItems(map, all);
    EXPECT_EQ(all.results.size(), 3u);
}

TEST_F(MapWideTest, FoundItemsAreDescribedByTheirIdsNameAndText)
{
    const auto plain = Item::create(coin);
    EXPECT_EQ(describeFoundItem(*plain), "coin");
    const auto container = Item::create(bag);
    container->setUniqueId(1000);
    container->setActionId(42);
    container->setText("note");
    // The spacing is part of the expected text: two spaces stand before the text part and one
    // after it. The plain coin above has none, since the extra parts appear only when there is
    // something to show.
    EXPECT_EQ(describeFoundItem(*container), "UID:1000 AID:42 bag (Container)  (Text: note) ");
}

TEST_F(MapWideTest, RemovingByIdTakesPlainItemsAndGroundsAndRecomputesTheFlags)
{
    Tile* tile = blocking(2, 2, 7);
    tile->items.push_back(Item::create(coin));
    tile->items.push_back(Item::create(coin));
    // The action id sets the second coin apart: removal by id spares it, so two coins on the tile
    // give a count of 1 below.
    tile->items.back()->setActionId(3);
    ASSERT_TRUE(tile->isBlocking());

    EXPECT_EQ(removeItemsById(map, wall), 1u);
    // The test does not call update() itself, so the removal has to recompute the blocking flag.
    EXPECT_FALSE(tile->isBlocking());
    EXPECT_EQ(removeItemsById(map, coin), 1u);
    ASSERT_EQ(tile->items.size(), 1u);
    EXPECT_EQ(tile->items[0]->getActionId(), 3);
    EXPECT_EQ(removeItemsById(map, grass), 1u);
    // Removing the ground leaves the tile in place with a null ground.
    EXPECT_EQ(tile->ground, nullptr);
    EXPECT_TRUE(map.hasChanged());
}

TEST_F(MapWideTest, RemovingCorpsesAsksTheCatalogOfEachItem)
{
    Tile* tile = walkable(2, 2, 7);
    tile->items.push_back(Item::create(corpse));
    tile->items.push_back(Item::create(coin));
    const uint64_t removed =
        removeCorpses(map, [](const Item& item) { return item.getId() == corpse; });
    EXPECT_EQ(removed, 1u);
    ASSERT_EQ(tile->items.size(), 1u);
    EXPECT_EQ(tile->items[0]->getId(), coin);
}

TEST_F(MapWideTest, RemovalsStepTheLoadBarEveryFewThousandTiles)
{
    for (int index = 0; index < 5000; ++index) {
        // Lays the tiles out as 100 columns by 50 rows; index 4999 lands at (99, 49).
        walkable(index % 100, index / 100, 7);
    }
    reporter().createLoadBar("Removing");
    // The predicate refuses every item, so all 5000 tiles remain for the second pass. Integer
    // division turns the steps into 0, 2048 * 100 / 5000 = 40 and 4096 * 100 / 5000 = 81.
    removeCorpses(map, [](const Item&) { return false; });
    removeUnreachableTiles(map);
    reporter().destroyLoadBar();
    // Corpses: tiles 0, 2048 and 4096; unreachable tiles: 0 and 4096.
    EXPECT_EQ(frontEnd->loadBarValues, (std::vector<int>{0, 2048 * 100 / 5000, 4096 * 100 / 5000, 0,
                                                          4096 * 100 / 5000}));
}

TEST_F(MapWideTest, UnreachableTilesFollowTheFloorRule)
{
    // One blocking and one walkable tile per case; stays tells whether the blocking one survives.
    // Two floors apart is enough from 7 to 9, 12 to 10 and 9 to 7, but not from 8 to 6, and three
    // floors apart is too far in both directions tried. On the same floor x = 15 still counts for
    // a tile at x = 5, while x = 16 does not.
    struct Case {
        int blockingFloor;
        int walkableFloor;
        int walkableX;
        bool stays;
    };
    // The blocking tile stands at x = 5: columns 0 to 15 count.
    const Case cases[] = {
        {7, 9, 6, true},   {12, 9, 6, false}, {12, 10, 6, true}, {9, 7, 6, true}, {8, 6, 6, false},
        {7, 10, 6, false}, {7, 7, 15, true},  {7, 7, 16, false}, {15, 13, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blockingFloor << " " << c.walkableFloor << " " << c.walkableX);
        map.clear();
        blocking(5, 20, c.blockingFloor);
        // The walkable tile is always eight rows below the blocking one, so only the floors and
        // the column differ between cases.
        walkable(c.walkableX, 28, c.walkableFloor);
        EXPECT_EQ(removeUnreachableTiles(map), c.stays ? 0u : 1u);
        EXPECT_EQ(map.getTile({5, 20, c.blockingFloor}) != nullptr, c.stays);
        EXPECT_NE(map.getTile({c.walkableX, 28, c.walkableFloor}), nullptr);
        EXPECT_EQ(map.getTileCount(), c.stays ? 2u : 1u);
    }
}

TEST_F(MapWideTest, RemovingUnreachableTilesKeepsSpawnsAndHousesRight)
{
    Tile* spawnTile = blocking(100, 100, 7);
    spawnTile->spawn = std::make_unique<Spawn>(2);
    ASSERT_TRUE(map.addSpawn(spawnTile));
    Tile* houseTile = blocking(101, 100, 7);
    auto house = std::make_unique<House>(&map);
    house->id = 4;
    // Kept because addHouse() takes over the unique pointer, and the tiles are added to the house
    // only after that.
    House* placed = house.get();
    map.houses().addHouse(std::move(house));
    placed->addTile(houseTile);
    Tile* kept = walkable(300, 300, 7);
    placed->addTile(kept);
    map.getOrCreateTile(300, 301, 7);

    // The empty tile beside the walkable one stays: it has a walkable neighbour.
    EXPECT_EQ(removeUnreachableTiles(map), 2u);
    EXPECT_TRUE(map.spawnPositions().empty());
    // A spawn of radius 2 centred on x = 100 covers columns 98 to 102. Removing its tile must take
    // the count back from each of them; a cell that does not exist is accepted as well.
    for (int x = 98; x <= 102; ++x) {
        const TileCell* cell = map.getTileCell({x, 100, 7});
        EXPECT_TRUE(!cell || cell->getSpawnCount() == 0) << x;
    }
    // Of the two house tiles only the blocking one is removed, and the house must drop its
    // position too.
    EXPECT_EQ(placed->getTiles(), std::vector<Position>{Position(300, 300, 7)});
    EXPECT_EQ(map.getTileCount(), 2u);
    EXPECT_NE(map.getTile({300, 301, 7}), nullptr);
    EXPECT_TRUE(map.hasChanged());
}
