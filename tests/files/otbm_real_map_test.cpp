// The real maps of the shared data folder: loaded against their own item
// types, counted against an independent scan, saved and loaded again.
#include "map_census.h"
#include "map_dump.h"
#include "real_map_fixture.h"
#include "support/real_data.h"

#include "model/container.h"
#include "model/creature.h"
#include "model/item_type_table.h"
#include "model/tile.h"

#include <algorithm>

#include <filesystem>

namespace {

struct MapCounts {
    size_t tiles = 0, items = 0, houseTiles = 0, creatures = 0, spawns = 0;
};

// Counts the item itself and all it holds, at every depth: a bag with a rock and a second bag of
// two coin stacks counts 5.
size_t countItem(const Item& item)
{
    size_t count = 1;
    if (const auto* container = dynamic_cast<const Container*>(&item)) {
        for (const std::unique_ptr<Item>& content : container->getContents()) {
            count += countItem(*content);
        }
    }
    return count;
}

// The ground is kept apart from tile.items, so it is added on its own; without it the item total
// would fall short of the census.
MapCounts countMap(const Map& map)
{
    MapCounts counts;
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        const Tile& tile = *it->tile;
        ++counts.tiles;
        counts.items += tile.ground ? countItem(*tile.ground) : 0;
        for (const Item* item : tile.items) {
            counts.items += countItem(*item);
        }
        counts.houseTiles += tile.houseId != 0;
        counts.creatures += tile.creature != nullptr;
        counts.spawns += tile.spawn != nullptr;
    }
    return counts;
}

} // namespace

TEST_F(RealMap, LoadsWithTheCountsOfAnIndependentScanAndSurvivesASave)
{
    // These are the versions of the data folder's item types, against which each map's header is
    // compared below.
    const uint32_t loadedMajor = itemTypes().majorVersion;
    const uint32_t loadedMinor = itemTypes().minorVersion;
    for (const std::filesystem::path& path : data.maps) {
        SCOPED_TRACE(path.string());
        // A map made with a newer items.otb than the folder's asks whether to
        // go on; this test says Yes, and the load warns.
        std::unique_ptr<Map> map = loadReal(path.string());
        ASSERT_EQ(map->getError(), "");
        ASSERT_EQ(map->getPath(), path.string());

        MapCensus census;
        const std::filesystem::path folderOfMap = path.parent_path();
        // The side files are named by the loaded map and sought beside it. The census then reads
        // the same files on its own, so a mistake in the loader can't hide in both counts.
        ASSERT_TRUE(takeMapCensus(path.string(), (folderOfMap / map->getHouseFilename()).string(),
                                  (folderOfMap / map->getSpawnFilename()).string(), census));
        const bool newerMajor = census.itemsMajorVersion > loadedMajor;
        // Only a newer major version asks a question, so any other message fails here.
        EXPECT_EQ(frontEnd->messages.size(), newerMajor ? 1u : 0u);
        EXPECT_EQ(hasWarningContaining(map->getWarnings(), "Unsupported or damaged map version"), newerMajor);
        // Release 9 on loaded release 8 is the one newer pair that gives no warning; 10 on 8 does.
        const bool newerRelease = census.itemsMinorVersion > loadedMinor &&
                                  !(census.itemsMinorVersion == 9 && loadedMinor == 8);
        EXPECT_EQ(hasWarningContaining(map->getWarnings(), "This editor needs an updated items.otb version"),
                  newerRelease);
        EXPECT_EQ(map->getVersion(), (MapVersion{census.otbmVersion, census.itemsMinorVersion}));

        const MapCounts counts = countMap(*map);
        EXPECT_EQ(map->getTileCount(), census.tiles);
        // Compares the map's own tile counter with a walk over its tiles, so a counter that drifts
        // is noticed.
        EXPECT_EQ(counts.tiles, map->getTileCount());
        EXPECT_EQ(counts.items, census.items);
        EXPECT_EQ(counts.houseTiles, census.houseTiles);
        EXPECT_EQ(map->houses().size(), census.houses);
        EXPECT_EQ(map->towns().size(), census.towns);
        EXPECT_EQ(map->waypoints().size(), census.waypoints);
        EXPECT_EQ(counts.creatures, census.creatures);
        EXPECT_EQ(counts.spawns, census.spawns);

        // A saved map carries the loaded items.otb's versions, so it loads
        // again without a question or a version warning.
        const std::string copy = folder.file(path.filename().string());
        const Saved saved = save(*map, copy, map->getVersion().otbmVersion);
        ASSERT_TRUE(saved.ok) << saved.error;
        // Drops the question of the first load, so the check below sees the second load alone and
        // the next map starts from an empty list.
        frontEnd->messages.clear();
        std::unique_ptr<Map> again = load(copy);
        ASSERT_EQ(again->getError(), "");
        EXPECT_TRUE(frontEnd->messages.empty());
        // The OTBM version is the map's, but the release is now the loaded one, even if the
        // original file was newer.
        EXPECT_EQ(again->getVersion(), (MapVersion{map->getVersion().otbmVersion, loadedMinor}));
        EXPECT_FALSE(hasWarningContaining(again->getWarnings(), "This editor needs an updated items.otb version"));
        // Equal counts could still hide changed contents; the dumps compare the maps themselves.
        EXPECT_EQ(dumpMap(*again), dumpMap(*map));
    }
}
