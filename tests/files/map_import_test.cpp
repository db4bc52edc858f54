// Importing a map file into an open map: the house and spawn behaviours, the
// offset with what it pushes off the map, the resize question, and the real
// maps imported into empty maps.
#include "map_dump.h"
#include "real_map_fixture.h"

#include "files/map_import.h"
#include "model/container.h"
#include "model/teleport.h"
#include "sample/sample_map.h"
#include "support/map_records.h"
#include "support/real_data.h"

#include <filesystem>
#include <map>

namespace {

using namespace SampleMapItem;

// Imports go through a real file: a test builds one map, saves it and runs the import into
// another. The importer is kept as a member so that its discard counts can be read after the run.
class MapImportTest : public OtbmTest {
protected:
    // Sets the ground directly, replacing one that is already there, and therefore calls update
    // itself. Everything is built on floor 7.
    Tile* ground(Map& map, int x, int y)
    {
        Tile* tile = map.getOrCreateTile(x, y, 7);
        tile->ground = Item::create(grass);
        tile->update();
        return tile;
    }

    static void addTown(Map& map, uint32_t id, const std::string& name)
    {
        addTownTo(map, id, name);
        map.towns().getTown(id)->temple = Position(1, 1, 7);
    }

    // The tile is made in the same map first, at y 50, so that the x alone tells the houses' tiles
    // apart.
    House* addHouse(Map& map, uint32_t id, const std::string& name, uint32_t townId, int tileX)
    {
        House* house = addHouseTo(map, id, name, townId);
        house->addTile(ground(map, tileX, 50));
        return house;
    }

    // Saves the map to import; answers its path.
    std::string saveImported(Map& imported)
    {
        const std::string path = folder.file("imported.otbm");
        const Saved saved = save(imported, path, 2);
        // ASSERT can't be used in a function that returns a value, so after a failed save the test
        // goes on and fails at the import.
        EXPECT_TRUE(saved.ok) << saved.error;
        return path;
    }

    // Makes a new importer for each call, so the counts belong to the latest import, while
    // loadedCalls keeps adding up over the whole test.
    bool import(Map& map, const std::string& path, const MapImportOptions& options)
    {
        importer = std::make_unique<MapImport>(map, options);
        return importer->run(path, [this] { ++loadedCalls; });
    }

    // Without a message this gives an empty text, so a comparison fails normally instead of
    // reading the end of an empty list.
    std::string lastMessage() { return frontEnd->messages.empty() ? "" : frontEnd->messages.back().text; }

    std::unique_ptr<MapImport> importer;
    int loadedCalls = 0;
};

// List the tiles in ascending order: the test sorts the tiles it finds but not these.
struct HouseExpectation {
    std::string name;
    uint32_t townId;
    std::vector<Position> tiles;
};

} // namespace

TEST_F(MapImportTest, TownsAndHousesFollowTheModeTable)
{
    // Imported: a town and a house of the same id and name as the document's,
    // one of the same id with another name, one of a free id.
    Map imported;
    addTown(imported, 1, "Thais");
    addTown(imported, 2, "Venore");
    addTown(imported, 5, "Edron");
    addHouse(imported, 10, "Villa", 1, 20);
    addHouse(imported, 11, "Shack", 2, 21);
    addHouse(imported, 20, "Tower", 5, 22);
    const std::string path = saveImported(imported);

    struct Case {
        HouseImport behaviour;
        std::map<uint32_t, std::string> towns;
        std::map<uint32_t, HouseExpectation> houses;
    };
    // The x tells where a tile comes from: 10 and 11 belong to the open map, 20 to 22 to the
    // imported one.
    const Position villa(10, 50, 7), hut(11, 50, 7), at20(20, 50, 7), at21(21, 50, 7), at22(22, 50, 7);
    // Insert goes by id alone, so Shack's tile joins Hut, both being 11. SmartMerge joins equal id
    // and name, gives a clashing id the next free one (Venore 2 becomes 3, Shack 11 becomes 12)
    // and keeps free ids such as 20. Merge numbers everything anew: Thais, Venore and Edron become
    // 3, 4 and 5, and the houses 12, 13 and 14. A house's town id follows its town, so Shack ends
    // in town 3 or 4.
    const std::vector<Case> cases = {
        {HouseImport::Insert,
         {{1, "Thais"}, {2, "Carlin"}, {5, "Edron"}},
         {{10, {"Villa", 1, {villa, at20}}}, {11, {"Hut", 2, {hut, at21}}}, {20, {"Tower", 5, {at22}}}}},
        {HouseImport::SmartMerge,
         {{1, "Thais"}, {2, "Carlin"}, {3, "Venore"}, {5, "Edron"}},
         {{10, {"Villa", 1, {villa, at20}}},
          {11, {"Hut", 2, {hut}}},
          {12, {"Shack", 3, {at21}}},
          {20, {"Tower", 5, {at22}}}}},
        {HouseImport::Merge,
         {{1, "Thais"}, {2, "Carlin"}, {3, "Thais"}, {4, "Venore"}, {5, "Edron"}},
         {{10, {"Villa", 1, {villa}}},
          {11, {"Hut", 2, {hut}}},
          {12, {"Villa", 3, {at20}}},
          {13, {"Shack", 4, {at21}}},
          {14, {"Tower", 5, {at22}}}}},
        {HouseImport::DontImport,
         {{1, "Thais"}, {2, "Carlin"}},
         {{10, {"Villa", 1, {villa}}}, {11, {"Hut", 2, {hut}}}}},
    };
    // The imported file is saved once, but each behaviour needs a fresh target, as an import
    // changes the map it runs on.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.behaviour));
        Map map;
        addTown(map, 1, "Thais");
        addTown(map, 2, "Carlin");
        addHouse(map, 10, "Villa", 1, 10);
        addHouse(map, 11, "Hut", 2, 11);
        ASSERT_TRUE(import(map, path, {0, 0, c.behaviour, SpawnImport::Merge}));

        std::map<uint32_t, std::string> towns;
        for (const auto& [id, town] : map.towns()) {
            towns[id] = town->getName();
        }
        EXPECT_EQ(towns, c.towns);
        // The loop below visits only the expected houses, so an extra one is caught by this count.
        ASSERT_EQ(map.houses().size(), c.houses.size());
        for (const auto& [id, expected] : c.houses) {
            SCOPED_TRACE(id);
            const House* house = map.houses().getHouse(id);
            ASSERT_NE(house, nullptr);
            EXPECT_EQ(house->name, expected.name);
            EXPECT_EQ(house->townId, expected.townId);
            std::vector<Position> tiles = house->getTiles();
            std::sort(tiles.begin(), tiles.end());
            EXPECT_EQ(tiles, expected.tiles);
            for (const Position& position : tiles) {
                // Membership is kept twice, in the house's list and as an id on the tile; both
                // must agree after ids were changed.
                EXPECT_EQ(map.getTile(position)->houseId, id);
            }
        }
        if (c.behaviour == HouseImport::DontImport) {
            // The imported tiles keep the house ids they had.
            EXPECT_EQ(map.getTile(at21)->houseId, 11u);
            // In this mode the two records may part: the tile at x 21 carries 11, Hut's id here,
            // while Hut's own list holds just x 11.
            EXPECT_EQ(map.getTile(at22)->houseId, 20u);
        }
    }
}

// With the offset of -100, x 50 and 99 become -50 and -1 and are dropped, while 100 and 150 become
// 0 and 50. So 0 is still on the map and the count is 2.
TEST_F(MapImportTest, AnOffsetThatPushesTilesOffTheMapDiscardsAndCountsThem)
{
    Map imported;
    for (int x : {50, 99, 100, 150}) {
        ground(imported, x, 10);
    }
    const std::string path = saveImported(imported);
    Map map;
    ASSERT_TRUE(import(map, path, {-100, 0, HouseImport::SmartMerge, SpawnImport::Merge}));
    EXPECT_EQ(importer->discardedTiles(), 2u);
    EXPECT_EQ(lastMessage(), "Map imported successfully, 2 tiles were discarded as invalid.");
    EXPECT_EQ(frontEnd->messages.back().caption, "Success");
    EXPECT_EQ(map.getTileCount(), 2u);
    EXPECT_NE(map.getTile({0, 10, 7}), nullptr);
    EXPECT_NE(map.getTile({50, 10, 7}), nullptr);
}

// Two tiles, 600 and 700, lie beyond the width of 512, yet one answer must serve for both. The two
// messages expected are the question and the closing report.
TEST_F(MapImportTest, TheResizeQuestionIsAskedOnce)
{
    Map imported;
    for (int x : {512, 600, 700}) {
        ground(imported, x, 10);
    }
    const std::string path = saveImported(imported);
    for (const int answer : {int(DIALOG_YES), int(DIALOG_NO)}) {
        SCOPED_TRACE(answer);
        // The front end is shared by both rounds, so messages of the first would spoil the count
        // of the second.
        frontEnd->messages.clear();
        frontEnd->messageAnswers = {answer};
        Map map;
        // The positions above were chosen around this default width; with another one the test
        // would prove nothing.
        ASSERT_EQ(map.getWidth(), 512);
        ASSERT_TRUE(import(map, path, {}));
        ASSERT_EQ(frontEnd->messages.size(), 2u);
        EXPECT_EQ(frontEnd->messages[0].caption, "Collision");
        EXPECT_EQ(frontEnd->messages[0].style, DIALOG_STYLE_YES_NO);
        // A tile at x equal to the width needs no question.
        EXPECT_NE(map.getTile({512, 10, 7}), nullptr);
        // A yes widens the map to the largest x, 700 and not 701, which fits the rule that a tile
        // at x equal to the width is inside. A no keeps 512 and drops 600 and 700.
        EXPECT_EQ(map.getWidth(), answer == DIALOG_YES ? 700 : 512);
        EXPECT_EQ(importer->discardedTiles(), answer == DIALOG_YES ? 0u : 2u);
        EXPECT_EQ(map.getTile({700, 10, 7}) != nullptr, answer == DIALOG_YES);
    }
}

TEST_F(MapImportTest, TheMapChangesOnlyOnceTheImportedFileHasLoaded)
{
    Map map;
    ground(map, 5, 5);
    // When loading fails the callback must not run, and the target keeps its one tile and its
    // unchanged flag.
    EXPECT_FALSE(import(map, folder.file("missing.otbm"), {}));
    EXPECT_EQ(loadedCalls, 0);
    EXPECT_FALSE(map.hasChanged());
    ASSERT_EQ(frontEnd->messages.size(), 1u);
    EXPECT_EQ(frontEnd->messages[0].caption, "Error");
    // rfind with start 0 can match at the beginning only, so this checks how the text starts and
    // leaves the reason after it open.
    EXPECT_EQ(frontEnd->messages[0].text.rfind("Error loading map!\n", 0), 0u);
    EXPECT_EQ(map.getTileCount(), 1u);

    Map imported;
    ground(imported, 7, 7);
    const std::string path = saveImported(imported);
    importer = std::make_unique<MapImport>(map, MapImportOptions{});
    bool unchangedWhenLoaded = false;
    // Runs the importer directly, since the helper has a callback of its own. This one looks at
    // the target between loading and merging, when it must still hold its single tile and be
    // unchanged.
    ASSERT_TRUE(importer->run(path, [&] { unchangedWhenLoaded = !map.hasChanged() && map.getTileCount() == 1; }));
    EXPECT_TRUE(unchangedWhenLoaded);
    EXPECT_TRUE(map.hasChanged());
    EXPECT_EQ(map.getTileCount(), 2u);
}

// The offset of -100 is applied to positions stored inside things as well as to the tiles. A
// destination x of 30 becomes -70, which as an unsigned 16-bit number would wrap to 65466; such a
// mark is reset or removed instead.
TEST_F(MapImportTest, MarksMovedOffTheMapAreDiscardedAndCountedNotWrapped)
{
    Map imported;
    Tile* tile = ground(imported, 200, 40);
    auto leaving = Item::create(teleport);
    static_cast<Teleport*>(leaving.get())->setDestination(30, 40, 7);
    tile->items.push_back(std::move(leaving));
    auto staying = Item::create(teleport);
    static_cast<Teleport*>(staying.get())->setDestination(150, 45, 7);
    tile->items.push_back(std::move(staying));
    auto packed = Item::create(bag);
    auto inBag = Item::create(teleport);
    static_cast<Teleport*>(inBag.get())->setDestination(300, 40, 7);
    // The teleport inside the bag checks how far the offset reaches: its destination must still be
    // 300 after the import, as contents of containers are not moved.
    static_cast<Container*>(packed.get())->addItem(std::move(inBag));
    tile->items.push_back(std::move(packed));
    auto outside = std::make_unique<Waypoint>();
    outside->name = "Far West";
    outside->position = Position(50, 40, 7);
    imported.waypoints().addWaypoint(std::move(outside));
    auto inside = std::make_unique<Waypoint>();
    inside->name = "Temple";
    inside->position = Position(210, 40, 7);
    imported.waypoints().addWaypoint(std::move(inside));
    addTown(imported, 1, "Thais");
    House* house = addHouse(imported, 3, "Cabin", 1, 220);
    // Becomes x -40 and is reset, although the house itself stays, its tile going from x 220 to
    // 120.
    house->setExit(Position(60, 50, 7), imported);
    const std::string path = saveImported(imported);

    Map map;
    ASSERT_TRUE(import(map, path, {-100, 0, HouseImport::SmartMerge, SpawnImport::Merge}));
    // The three are the first teleport's destination, the waypoint Far West and the house exit.
    // The teleport itself stays on its tile with an empty destination, whereas the waypoint is
    // removed.
    EXPECT_EQ(importer->discardedMarks(), 3u);
    const Tile* arrived = map.getTile({100, 40, 7});
    ASSERT_NE(arrived, nullptr);
    ASSERT_EQ(arrived->items.size(), 3u);
    const auto* first = dynamic_cast<const Teleport*>(arrived->items[0]);
    const auto* second = dynamic_cast<const Teleport*>(arrived->items[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Position(first->getDestinationX(), first->getDestinationY(), first->getDestinationZ()), Position());
    EXPECT_EQ(Position(second->getDestinationX(), second->getDestinationY(), second->getDestinationZ()),
              Position(50, 45, 7));
    const auto* bagged = dynamic_cast<const Teleport*>(
        static_cast<const Container*>(arrived->items[2])->getContents()[0].get());
    EXPECT_EQ(bagged->getDestinationX(), 300);
    EXPECT_EQ(map.waypoints().getWaypoint("far west"), nullptr);
    // Added as Temple and found under the lower-case name, so the missing result for Far West
    // above isn't due to its spelling.
    ASSERT_NE(map.waypoints().getWaypoint("temple"), nullptr);
    EXPECT_EQ(map.waypoints().getWaypoint("temple")->position, Position(110, 40, 7));
    // The cell's count is a record apart from the waypoint list and has to follow to the new
    // position, 210 - 100 = 110.
    EXPECT_EQ(map.getTileCell({110, 40, 7})->getWaypointCount(), 1);
    ASSERT_NE(map.houses().getHouse(3), nullptr);
    EXPECT_EQ(map.houses().getHouse(3)->getExit(), Position());
    EXPECT_NE(lastMessage().find(" 3 teleport destinations, waypoints and house exits outside the map were discarded."),
              std::string::npos);
}

TEST_F(MapImportTest, SpawnsOfDiscardedTilesGoWithThemAndReplacedSpawnsReleaseTheirArea)
{
    Map imported;
    Tile* kept = ground(imported, 100, 100);
    kept->spawn = std::make_unique<Spawn>(1);
    // The spawn is put on the tile first, because addSpawn is given just the tile and takes the
    // spawn from there.
    ASSERT_TRUE(imported.addSpawn(kept));
    Tile* beyond = ground(imported, 900, 100);
    beyond->spawn = std::make_unique<Spawn>(2);
    ASSERT_TRUE(imported.addSpawn(beyond));
    const std::string path = saveImported(imported);

    Map map;
    Tile* old = ground(map, 100, 100);
    // Radius 3 reaches from 97 to 103 in both directions, more than the imported radius 1 from 99
    // to 101, so leftovers of the old spawn can be seen.
    old->spawn = std::make_unique<Spawn>(3);
    ASSERT_TRUE(map.addSpawn(old));
    // x 900 lies beyond the default width; the no makes the import drop that tile, and its spawn
    // must not stay in the map's set.
    frontEnd->messageAnswers = {DIALOG_NO};
    ASSERT_TRUE(import(map, path, {}));
    EXPECT_EQ(importer->discardedTiles(), 1u);
    EXPECT_EQ(map.spawnPositions(), std::set<Position>{Position(100, 100, 7)});
    ASSERT_NE(map.getTile({100, 100, 7})->spawn, nullptr);
    EXPECT_EQ(map.getTile({100, 100, 7})->spawn->radius, 1);
    // Only the imported spawn's square is counted now.
    EXPECT_EQ(map.getTileCell({101, 101, 7})->getSpawnCount(), 1);
    // 103 was covered by the old spawn alone, so 0 shows that its area was released before it was
    // replaced. At 101 a missed release would give 2.
    EXPECT_EQ(map.getTileCell({103, 103, 7})->getSpawnCount(), 0);
    EXPECT_EQ(map.getTile({900, 100, 7}), nullptr);

    Map withoutSpawns;
    ASSERT_TRUE(import(withoutSpawns, path, {0, 0, HouseImport::SmartMerge, SpawnImport::DontImport}));
    EXPECT_TRUE(withoutSpawns.spawnPositions().empty());
    EXPECT_EQ(withoutSpawns.getTile({100, 100, 7})->spawn, nullptr);
}

TEST_F(RealMap, ImportingIntoAnEmptyMapGivesTheLoadedMap)
{
    for (const std::filesystem::path& path : data.maps) {
        SCOPED_TRACE(path.string());
        std::unique_ptr<Map> loaded = loadReal(path.string());
        ASSERT_EQ(loaded->getError(), "");
        Map map;
        // The dump prints size and description, so they are copied by hand. Equal sizes also keep
        // tiles from falling outside the map, which the discard counts of 0 below rely on.
        map.setWidth(loaded->getWidth());
        map.setHeight(loaded->getHeight());
        map.setDescription(loaded->getDescription());
        // The import reads the file anew and asks the same.
        answerQuestionsOf(path.string());
        // In an empty map all ids are free, so SmartMerge keeps those of towns and houses; a mode
        // that numbers anew could give other ids and thus another dump.
        MapImport import(map, {0, 0, HouseImport::SmartMerge, SpawnImport::Merge});
        // The callback may be null when the caller has nothing to do between loading and merging.
        ASSERT_TRUE(import.run(path.string(), nullptr));
        EXPECT_EQ(import.discardedTiles(), 0u);
        EXPECT_EQ(import.discardedMarks(), 0u);
        EXPECT_EQ(dumpMap(map), dumpMap(*loaded));
        EXPECT_EQ(frontEnd->messages.back().text, "Map imported successfully, 0 tiles were discarded as invalid.");
    }
}
