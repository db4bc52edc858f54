// The statistics of the real maps agree with an independent count of their
// files.
#include "map_census.h"
#include "real_map_fixture.h"

#include "model/map_statistics.h"
#include "model/map_statistics_report.h"
#include "support/real_data.h"

#include <filesystem>

// Loads each map the program's way, has takeMapCensus count the same files, and compares the two
// results, first as numbers and then as the lines of the printed report.
TEST_F(RealMap, StatisticsCountWhatTheFilesHold)
{
    for (const std::filesystem::path& path : data.maps) {
        SCOPED_TRACE(path.string());
        std::unique_ptr<Map> map = loadReal(path.string());
        // A map that failed to load would give counts that mean nothing, so the test stops here.
        ASSERT_EQ(map->getError(), "");
        MapCensus census;
        // The map names its side files relative to its own folder.
        const std::filesystem::path folderOfMap = path.parent_path();
        ASSERT_TRUE(takeMapCensus(path.string(), (folderOfMap / map->getHouseFilename()).string(),
                                  (folderOfMap / map->getSpawnFilename()).string(), census));

        const MapStatistics statistics = collectMapStatistics(*map, true);
        EXPECT_EQ(statistics.tiles, census.tiles);
        EXPECT_EQ(statistics.items, census.tileItems);
        EXPECT_EQ(statistics.houses, census.houses);
        EXPECT_EQ(statistics.towns, census.towns);
        EXPECT_EQ(statistics.creatures, census.creatures);
        // Each tile must fall into exactly one of the two groups.
        EXPECT_EQ(statistics.pathableTiles + statistics.unpathableTiles, statistics.tiles);
        const std::string report = formatMapStatisticsReport(*map, statistics);
        // The closing line break is part of the search, otherwise a count of 12 would also be
        // found in 120.
        EXPECT_NE(report.find("\t\tTotal number of tiles: " + std::to_string(census.tiles) + "\n"), std::string::npos);
        EXPECT_NE(report.find("\t\tTotal number of items: " + std::to_string(census.tileItems) + "\n"),
                  std::string::npos);
        EXPECT_NE(report.find("\t\tTotal number of towns: " + std::to_string(census.towns) + "\n"), std::string::npos);
        EXPECT_NE(report.find("\t\tTotal number of houses: " + std::to_string(census.houses) + "\n"),
                  std::string::npos);
    }
}
