// Lookups through the leaves met last answer as the index does: across the
// edges of 4 x 4 blocks and of the map, and for a leaf made after a miss.
#include "model/base_map.h"
#include "model/nearby_tiles.h"
#include "model/tile.h"

#include <gtest/gtest.h>

namespace {

TEST(NearbyTiles, AnswersAsTheIndexDoesAroundBlockAndMapEdges)
{
    BaseMap map;
    for (const Position& position : {Position(3, 3, 7), Position(4, 4, 7), Position(0, 0, 7), Position(8, 0, 7),
                                     Position(65535, 65535, 15), Position(4, 3, 6)}) {
        map.getOrCreateTile(position);
    }
    NearbyTiles nearby(map);
    // Every 3 x 3 square around positions near those, floors 6 and 7, twice,
    // so that the second round answers from the kept leaves.
    for (int round = 0; round < 2; ++round) {
        for (const Position& centre : {Position(3, 3, 7), Position(4, 4, 7), Position(0, 0, 7), Position(7, 1, 7),
                                       Position(65535, 65535, 15), Position(4, 3, 6), Position(20, 20, 7)}) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                for (int32_t dy = -1; dy <= 1; ++dy) {
                    const Position position(centre.x + dx, centre.y + dy, centre.z);
                    EXPECT_EQ(nearby.getTile(position), position.isValid() ? map.getTile(position) : nullptr)
                        << position.x << ":" << position.y << ":" << position.z;
                }
            }
        }
    }
    // A leaf made after a lookup found none there.
    EXPECT_EQ(nearby.getTile(Position(21, 21, 7)), nullptr);
    Tile* made = map.getOrCreateTile(Position(21, 21, 7));
    EXPECT_EQ(nearby.getTile(Position(21, 21, 7)), made);
}

} // namespace
