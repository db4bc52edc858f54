// The removal of unreachable tiles against the plain reading of its rule:
// look at every position of the box around each blocking tile.
#include "editing/map_removals.h"
#include "files/map_open_file.h"
#include "model/loaded_release.h"
#include "model/map.h"
#include "model/tile.h"

#include "support/real_data.h"
#include "support/scoped_item_types.h"
#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

enum TestItem : uint16_t { grass = 100, wall = 101 };

// A tile with neither ground nor items counts as blocking too, so it makes nothing around it
// reachable.
bool blocksByRule(const Tile& tile) { return tile.isBlocking() || (!tile.ground && tile.items.empty()); }

// The box includes the position itself, so a tile that does not block always keeps itself.
bool reachableByRule(const Map& map, const Position& position)
{
    // Floors 0 to 7 all look at floors 0 to 9. Deeper ones look two floors each way, held within 7
    // and 15: floor 8 looks at 7 to 10, floor 14 at 12 to 15.
    const int fromZ = position.z <= 7 ? 0 : std::max(position.z - 2, 7);
    const int toZ = position.z <= 7 ? 9 : std::min(position.z + 2, 15);
    for (int z = fromZ; z <= toZ; ++z) {
        // Rows and columns are cut off at the map's limits, so no position outside it is looked
        // up.
        for (int y = std::max(position.y - 8, 0); y <= std::min(position.y + 8, 65535); ++y) {
            for (int x = std::max(position.x - 10, 0); x <= std::min(position.x + 10, 65535); ++x) {
                const Tile* tile = map.getTileAt(x, y, z);
                if (tile && !blocksByRule(*tile)) {
                    return true;
                }
            }
        }
    }
    return false;
}

std::set<Position> positionsOf(const Map& map)
{
    // The set's sorted order is what std::set_difference relies on later.
    std::set<Position> positions;
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        positions.insert(it->tile->getPosition());
    }
    return positions;
}

std::set<Position> unreachableByRule(const Map& map)
{
    std::set<Position> unreachable;
    for (const Position& position : positionsOf(map)) {
        if (!reachableByRule(map, position)) {
            unreachable.insert(position);
        }
    }
    return unreachable;
}

// Removes the unreachable tiles and checks that exactly the rule's went.
void expectRemovalFollowsTheRule(Map& map, bool expectBothKinds)
{
    // Both sets are taken before the removal, which changes the map they are read from.
    const std::set<Position> before = positionsOf(map);
    const std::set<Position> unreachable = unreachableByRule(map);
    // Without this check a made-up map where all or none of the tiles go would prove little.
    if (expectBothKinds) {
        ASSERT_FALSE(unreachable.empty());
        ASSERT_LT(unreachable.size(), before.size());
    }
    EXPECT_EQ(removeUnreachableTiles(map), unreachable.size());
    std::set<Position> kept;
    std::set_difference(before.begin(), before.end(), unreachable.begin(), unreachable.end(),
                        std::inserter(kept, kept.end()));
    EXPECT_EQ(positionsOf(map), kept);
    // The map's own tile counter must agree with the tiles actually found by iteration.
    EXPECT_EQ(map.getTileCount(), kept.size());
}

class UnreachableTilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        types.add(grass).group = ItemGroup::Ground;
        types.add(wall).unpassable = true;
    }

    enum class Kind { walkable, blocking, empty };

    void place(int x, int y, int z, Kind kind)
    {
        // Callers may pass positions beyond the edge, as the offsets around a corner do; those are
        // skipped.
        if (x < 0 || y < 0 || x > mapMaxCoordinate || y > mapMaxCoordinate) {
            return;
        }
        Tile* tile = map.getOrCreateTile(x, y, z);
        if (kind != Kind::empty) {
            tile->ground = Item::create(grass);
        }
        if (kind == Kind::blocking) {
            tile->items.push_back(Item::create(wall));
        }
        // Ground and items were set directly, so the tile's derived state is brought up to date
        // last.
        tile->update();
    }

    // Members are destroyed in reverse order, so the map and its items go before the item types
    // they refer to.
    ScopedItemTypes types;
    ScopedScriptedFrontEnd frontEnd;
    Map map;
};

// Around one walkable tile on each floor, blocking tiles just inside and
// just outside its reach (10 and 11 columns, 8 and 9 rows) on every floor,
// at the middle of the map and at its edges.
TEST_F(UnreachableTilesTest, TilesAtTheEdgeOfReachGoAsTheRuleSays)
{
    const Position centres[] = {{1000, 1000, 0}, {0, 0, 0}, {65535, 65535, 0}, {0, 65535, 0}, {65535, 3, 0}};
    // These floors surround the change of rule at 7. A walkable tile on floor 9 serves floors 0 to
    // 11, but one on floor 10 serves only 8 to 12.
    const int walkableFloors[] = {0, 6, 7, 8, 9, 10, 12, 15};
    for (const Position& centre : centres) {
        for (int walkableFloor : walkableFloors) {
            SCOPED_TRACE(testing::Message() << centre.x << " " << centre.y << " floor " << walkableFloor);
            map.clear();
            place(centre.x, centre.y, walkableFloor, Kind::walkable);
            for (int z = 0; z <= mapMaxFloor; ++z) {
                for (int dx : {-11, -10, 0, 10, 11}) {
                    for (int dy : {-9, -8, 0, 8, 9}) {
                        // Skips the walkable tile, which a wall would turn into a blocking one.
                        if (dx == 0 && dy == 0 && z == walkableFloor) {
                            continue;
                        }
                        // An odd sum gives an empty tile, also when negative: -11 % 2 is -1, which
                        // counts as true. Offsets 10 and 8 give a blocking one.
                        place(centre.x + dx, centre.y + dy, z, (dx + dy) % 2 ? Kind::empty : Kind::blocking);
                    }
                }
            }
            expectRemovalFollowsTheRule(map, true);
        }
    }
}

// Scattered tiles of every kind, few of them walkable, in windows at the
// map's corners and middle.
TEST_F(UnreachableTilesTest, ScatteredTilesGoAsTheRuleSays)
{
    struct Case {
        int left;
        int top;
        unsigned seed;
    };
    // The windows are 80 by 60, so 65535 - 79 makes the last column exactly 65535.
    const Case cases[] = {{0, 0, 1}, {65535 - 79, 65535 - 59, 2}, {0, 65535 - 59, 3}, {30000, 20000, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.top);
        map.clear();
        // A fixed seed gives the same tiles on every run, so a failure can be repeated.
        std::mt19937 random(c.seed);
        for (int index = 0; index < 1200; ++index) {
            const int x = c.left + int(random() % 80), y = c.top + int(random() % 60), z = int(random() % 16);
            // Of the 1200 placements 24 are walkable. A later one may hit the same position and
            // add a wall there.
            const Kind kind = index % 50 == 0 ? Kind::walkable : index % 3 == 0 ? Kind::empty : Kind::blocking;
            place(x, y, z, kind);
        }
        expectRemovalFollowsTheRule(map, true);
    }
}

class RealMapUnreachableTiles : public testing::Test {
protected:
    ScopedItemTypes types;
    ScopedScriptedFrontEnd frontEnd;
};

TEST_F(RealMapUnreachableTiles, RemovalFollowsTheRuleOnEveryRealMap)
{
    const std::optional<RealData> data = findRealData();
    if (!data) {
        GTEST_SKIP() << noRealDataReason();
    }
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(loadRealItemTypes(*data, itemTypes(), error, warnings)) << error;
    // The release is set from the real data before the first map is opened.
    setLoadedClientReleaseId(realDataReleaseId(*data));
    for (const std::filesystem::path& path : data->maps) {
        SCOPED_TRACE(path.string());
        Map map;
        // An answer left over from the previous map would otherwise be given to this map's
        // question.
        frontEnd->messageAnswers.clear();
        if (realMapAsksToGoOn(path, itemTypes().majorVersion)) {
            frontEnd->messageAnswers.push_back(DIALOG_YES);
        }
        ASSERT_TRUE(openMapFile(map, path.string(), false)) << map.getError();
        // A real map may have no unreachable tiles at all, so both kinds are not demanded.
        expectRemovalFollowsTheRule(map, false);
    }
}

} // namespace
