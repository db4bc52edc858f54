// Damaged and hostile map files: each loads with warnings or fails with its
// error text, and never crashes.
#include "files/item_otbm.h"
#include "files/map_open_file.h"
#include "map_dump.h"
#include "otbm_fixture.h"

#include "model/container.h"
#include "model/item.h"
#include "model/item_type_table.h"
#include "model/teleport.h"
#include "model/warning_list.h"
#include "sample/sample_map.h"

#include <algorithm>
#include <filesystem>

namespace {

// A tile area at (base x, base y, z) holding one tile with a rock.
OtbmBytes& rockTile(OtbmBytes& bytes, uint16_t baseX, uint16_t baseY, uint8_t z, uint8_t offsetX, uint8_t offsetY)
{
    // The three end() calls close the item, the tile and the area, so the caller's map data node
    // stays open and a second call adds a sibling area, not a nested one. A tile's position is
    // base plus offset: base 0 with offset 10 gives x 10.
    return bytes.node(4).u16(baseX).u16(baseY).u8(z).node(5).u8(offsetX).u8(offsetY).node(6).u16(SampleMapItem::rock)
        .end().end().end();
}

// One row of the table that the first test walks. The error must equal the map's error text, while
// the warning need only occur somewhere inside one of the listed warnings.
struct DamagedFile {
    const char* name;
    std::string bytes;
    bool loads;
    // The error text of a failed load.
    std::string error;
    // A warning the load must give; empty for none in particular.
    std::string warning;
};

// Where a row calls finish(), its open nodes get their end markers, so missing data shows as a
// node that ends too early and not as a file that ends too early. The bytes before the damage are
// well formed, which ties the expected text to that one spot.
std::vector<DamagedFile> damagedFiles()
{
    std::vector<DamagedFile> files;
    // An empty error text means that the file must load, so a row that expects failure has to name
    // its error.
    auto add = [&](const char* name, const std::string& bytes, std::string error, std::string warning) {
        // Taken before error is moved into the row.
        const bool loads = error.empty();
        files.push_back({name, bytes, loads, std::move(error), std::move(warning)});
    };
    add("identifier only", std::string(4, '\0'), "Could not read root node.", "");
    const std::string cutHeader = "The map file is damaged: its header ends before the ";
    // The root node opens and closes at once, so the first header field is already missing.
    add("root without a version", OtbmBytes().node(0).finish(), cutHeader + "OTBM version", "");
    // The width is there but the height is not; both are reported as one field, the map size.
    add("root ends after the width", OtbmBytes().node(0).u32(2).u16(256).finish(), cutHeader + "map size", "");
    // Cut off before the items.otb versions: damage, not another items.otb.
    add("root ends after the size", OtbmBytes().node(0).u32(2).u16(256).u16(256).finish(),
        cutHeader + "items.otb version", "");
    // Half of the version pair is enough to fail, with the same text as when both numbers are
    // missing.
    add("root ends after the items.otb major version", OtbmBytes().node(0).u32(2).u16(256).u16(256).u32(3).finish(),
        cutHeader + "items.otb version", "");
    // The header is complete from here on, so the failure moves to the map data node, which must
    // be a child of type 2.
    add("root without children", OtbmBytes().node(0).u32(2).u16(256).u16(256).u32(3).u32(20).finish(),
        "Could not get root child node. Cannot recover from fatal error!", "");
    add("root child of the wrong type", OtbmBytes().node(0).u32(2).u16(256).u16(256).u32(3).u32(20).node(7).finish(),
        "Could not get root child node. Cannot recover from fatal error!", "");
    // Major version 4 is above the 3 that the other rows use. No answer is queued in the scripted
    // front end, so the load ends as refused.
    add("newer items.otb, refused", OtbmBytes().node(0).u32(2).u16(256).u16(256).u32(4).u32(20).node(2).finish(),
        "Outdated items.otb, could not load map", "");
    add("newer OTBM version, refused", OtbmBytes().head(4).finish(), "Unsupported OTBM version, could not load map",
        "");
    // A higher minor version alone, 30 against 20, asks for no consent: the map loads and warns.
    add("newer client release", OtbmBytes().node(0).u32(2).u16(256).u16(256).u32(3).u32(30).node(2).finish(), "",
        "This editor needs an updated items.otb version");
    // The length claims 500 characters and one follows. The node's end must stop the read.
    add("description longer than its node", OtbmBytes().head().u8(1).u16(500).u8('x').finish(), "",
        "Invalid map description tag");
    // head() has already written a complete description, so byte 77 stands where the next
    // attribute would start.
    add("unknown map data attribute", OtbmBytes().head().u8(77).finish(), "", "Unknown header node.");
    // x and y are given and the node closes before the z byte.
    add("tile area without its floor", OtbmBytes().head().node(4).u16(0).u16(0).end().finish(), "",
        "Invalid map node, no base coordinate");
    // Tiles are nodes of type 5, or 14 for house tiles; type 8 inside an area is neither.
    add("tile of an unknown type", OtbmBytes().head().node(4).u16(0).u16(0).u8(7).node(8).u8(1).u8(1).finish(), "",
        "Unknown type of tile node");
    add("tile without its offsets", OtbmBytes().head().node(4).u16(0).u16(0).u8(7).node(5).u8(1).finish(), "",
        "Could not read position of tile");
    // Attribute 3 is followed by two bytes, fewer than the flags take. The position in the warning
    // is base 0 plus offset 1 on floor 7.
    add("tile flags too short", OtbmBytes().head().node(4).u16(0).u16(0).u8(7).node(5).u8(1).u8(1).u8(3).u16(1)
        .finish(), "", "Invalid tile flags of tile on 1:1:7");
    add("unknown tile attribute", OtbmBytes().head().node(4).u16(0).u16(0).u8(7).node(5).u8(1).u8(1).u8(44).finish(),
        "", "Unknown tile attribute at 1:1:7");
    // Attribute 9 carries an item id of two bytes, and only one is left in the node.
    add("compact ground without its id", OtbmBytes().head().node(4).u16(0).u16(0).u8(7).node(5).u8(1).u8(1).u8(9)
        .u8(1).finish(), "", "Invalid item at tile 1:1:7");
    // Here the item's id is whole and its attribute is cut: a single byte follows attribute 4.
    add("item attribute too short", OtbmBytes().head().node(4).u16(0).u16(0).u8(7).node(5).u8(1).u8(1).node(6)
        .u16(SampleMapItem::rock).u8(4).u8(1).finish(), "", "Couldn't unserialize item attributes at 1:1:7");
    add("tile child of the wrong type", OtbmBytes().head().node(4).u16(0).u16(0).u8(7).node(5).u8(1).u8(1).node(9)
        .finish(), "", "Unknown type of tile child node");
    // A house tile has a 32-bit house id behind its offsets; these two bytes are half of one.
    add("house tile without its house id", OtbmBytes().head().node(4).u16(0).u16(0).u8(7).node(14).u8(1).u8(1).u16(3)
        .finish(), "", "House tile without house data, discarding tile");
    // The id is complete this time, but 0 stands for no house.
    add("house id 0", OtbmBytes().head().node(4).u16(0).u16(0).u8(7).node(14).u8(1).u8(1).u32(0).finish(), "",
        "Invalid house id from tile 1:1:7");
    // 200 fits the floor's byte, so the bytes parse without trouble and only a check of the
    // position can reject the tile.
    OtbmBytes floor200;
    add("floor 200", rockTile(floor200.head(), 0, 0, 200, 1, 1).finish(), "", "lies outside the map");
    // The sum 65535 + 200 = 65735 needs more than 16 bits. Cut to 16 bits it would be 199, a place
    // on the map, so the warning must name the full sum.
    OtbmBytes beyondTheEdge;
    add("tile beyond x 65535", rockTile(beyondTheEdge.head(), 65535, 0, 7, 200, 1).finish(), "",
        "Tile at 65735:1:7 lies outside the map");
    // The tile itself lies on the map; it is the destination stored in attribute 8 that has floor
    // 200.
    add("teleport to floor 200", OtbmBytes().head().node(4).u16(0).u16(0).u8(7).node(5).u8(1).u8(1).node(6)
        .u16(SampleMapItem::teleport).u8(8).u16(100).u16(100).u8(200).finish(), "", "leads outside the map");
    // A town holds its id, its name and then the temple's x, y and z.
    add("town temple on floor 200", OtbmBytes().head().node(12).node(13).u32(1).text("Here").u16(5).u16(5).u8(200)
        .finish(), "", "lies outside the map");
    // The name's length says 90 and the node ends right behind it.
    add("town without a name", OtbmBytes().head().node(12).node(13).u32(1).u16(90).finish(), "", "Invalid town name");
    add("town node of the wrong type", OtbmBytes().head().node(12).node(14).finish(), "", "Invalid town type (2)");
    // A waypoint has no id: its name comes first, then x, y and z.
    add("waypoint on floor 200", OtbmBytes().head().node(15).node(16).text("deep").u16(5).u16(5).u8(200).finish(), "",
        "lies outside the map");
    // The name and x are present, y and the floor are not.
    add("waypoint without a position", OtbmBytes().head().node(15).node(16).text("deep").u16(5).finish(), "",
        "Invalid waypoint position");
    // The extra byte follows the root's end marker, where no node is open. With both texts empty,
    // the row asks only that the file loads.
    add("unescaped byte where a marker belongs", OtbmBytes().head().finish() + "\x42", "", "");
    // bytes() is used in place of finish(), so no end marker is written and the data stops after
    // the area's x. The nodes read so far must still give a loaded map.
    add("file ends inside a node", OtbmBytes().head().node(4).u16(0).bytes(), "", "");
    // The attribute map is a version 3 feature, hence head(3). The length is close to the top of
    // 32 bits: adding just 16 to it wraps to 0, so a bounds check that adds in 32 bits would let
    // it through.
    add("attribute map string longer than the file", OtbmBytes().head(3).node(4).u16(0).u16(0).u8(7).node(5).u8(1)
        .u8(1).node(6).u16(SampleMapItem::rock).u8(128).u16(1).text("key").u8(1).u32(0xFFFFFFF0).finish(), "",
        "Couldn't unserialize item attributes at 1:1:7");
    // The count promises 60000 entries and the node ends at once, so the count alone must not be
    // believed.
    add("attribute map count beyond its entries", OtbmBytes().head(3).node(4).u16(0).u16(0).u8(7).node(5).u8(1).u8(1)
        .node(6).u16(SampleMapItem::rock).u8(128).u16(60000).finish(), "",
        "Couldn't unserialize item attributes at 1:1:7");
    return files;
}

} // namespace

// Every row gets a fresh Map, so warnings and errors can't carry over from one file to the next,
// and the trace names the row that failed.
TEST_F(OtbmTest, DamagedFilesLoadWithWarningsOrFailWithTheirError)
{
    for (const DamagedFile& damaged : damagedFiles()) {
        SCOPED_TRACE(damaged.name);
        const std::string path = folder.file("damaged.otbm");
        writeFile(path, damaged.bytes);
        Map map;
        const bool loaded = openMapFile(map, path, false);
        if (damaged.loads) {
            EXPECT_TRUE(loaded) << map.getError();
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(map.getError(), damaged.error);
        }
        // On a miss the first warning is printed, or a note that there was none, which usually
        // shows what the loader made of the file.
        if (!damaged.warning.empty()) {
            EXPECT_TRUE(hasWarningContaining(map.getWarnings(), damaged.warning))
                << (map.getWarnings().empty() ? std::string("no warnings") : map.getWarnings().front());
        }
        // Runs after failed loads too: whatever was put into the map before the damage must lie at
        // a valid position.
        for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
            EXPECT_TRUE(it->getPosition().isValid());
        }
    }
}

// Cuts a version 3 sample map at about 300 evenly spaced lengths. Either outcome is accepted,
// since a cut may fall where enough of the map can still be read.
TEST_F(OtbmTest, TruncatedAnywhereTheFileNeverCrashes)
{
    Map original;
    SampleMapOptions options;
    options.width = 12;
    options.height = 10;
    options.otbmVersion = 3;
    buildSampleMap(original, options);
    const std::string path = folder.file("whole.otbm");
    ASSERT_TRUE(save(original, path, 3).ok);
    // Read into memory first, because the loop overwrites the same path with shorter and shorter
    // or longer prefixes of it.
    const std::string whole = readFile(path);
    // A file of 6000 bytes gives steps of 20. Below 300 bytes the division yields 0, and the floor
    // of 1 keeps the loop moving.
    const size_t step = std::max<size_t>(whole.size() / 300, 1);
    // The first length is 0, so an empty file is covered as well.
    for (size_t length = 0; length < whole.size(); length += step) {
        writeFile(path, whole.substr(0, length));
        Map map;
        const bool loaded = openMapFile(map, path, false);
        // A load that fails says why, wherever the file was cut.
        EXPECT_TRUE(loaded || !map.getError().empty()) << "cut at " << length;
    }
}

// The counterpart of the refused version 4 row: the same bytes load once a Yes is queued.
TEST_F(OtbmTest, AnUnknownVersionLoadsWhenTheUserSaysYes)
{
    const std::string path = folder.file("v4.otbm");
    writeFile(path, OtbmBytes().head(4).finish());
    // Must be queued before the load, which takes its answer from this list when it asks.
    frontEnd->messageAnswers.push_back(DIALOG_YES);
    Map map;
    EXPECT_TRUE(openMapFile(map, path, false)) << map.getError();
    // Asserted, not just expected, because the next line reads the first message.
    ASSERT_EQ(frontEnd->messages.size(), 1u);
    EXPECT_EQ(frontEnd->messages[0].caption, "Map error");
    EXPECT_TRUE(hasWarningContaining(map.getWarnings(), "Unsupported or damaged map version"));
    // The map keeps the number found in the file and isn't lowered to one the editor knows.
    EXPECT_EQ(map.getVersion().otbmVersion, 4u);

    // What the editor reads on the user's word it does not write.
    const std::string copy = folder.file("v4-copy.otbm");
    // Asks for the very version the map was loaded with, and is still refused.
    const Saved saved = save(map, copy, 4);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.error, "The map cannot be saved as OTBM version 4: the editor writes versions 0 to 3");
    // A refused save must leave no file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(copy));
}

// A waypoint is counted on the cell of its position, so the cell at 10, 20, 7 can exist before any
// tile does. The loader must look for a tile there, not for a cell, when it decides what is a
// duplicate.
TEST_F(OtbmTest, WaypointsBeforeTheTilesDoNotMakeThemDuplicates)
{
    OtbmBytes bytes;
    bytes.head().node(15).node(16).text("Temple").u16(10).u16(20).u8(7).end().end();
    // The same tile twice: the first is placed on the waypoint's cell, the second is the real
    // duplicate.
    rockTile(bytes, 0, 0, 7, 10, 20);
    rockTile(bytes, 0, 0, 7, 10, 20);
    const std::string path = folder.file("waypoints-first.otbm");
    writeFile(path, bytes.finish());
    std::unique_ptr<Map> map = load(path);
    ASSERT_EQ(map->getError(), "");
    const Tile* tile = map->getTileAt(10, 20, 7);
    ASSERT_NE(tile, nullptr);
    // One rock, not two, so the duplicate's items weren't merged into the tile.
    ASSERT_EQ(tile->items.size(), 1u);
    EXPECT_EQ(tile->cell->getWaypointCount(), 1);
    // Only the second tile node is a duplicate.
    EXPECT_EQ(std::count_if(map->getWarnings().begin(), map->getWarnings().end(),
                            [](const std::string& w) { return w.find("Duplicate tile") != std::string::npos; }),
              1);
    // The waypoint was written as "Temple"; finding it in lower case shows that the lookup ignores
    // case.
    EXPECT_NE(map->waypoints().getWaypoint("temple"), nullptr);
}

// Both towns have id 3. Name and temple are checked together, so a town mixed from the two would
// fail as well.
TEST_F(OtbmTest, DuplicateTownKeepsTheFirst)
{
    const std::string path = folder.file("towns.otbm");
    writeFile(path, OtbmBytes().head().node(12).node(13).u32(3).text("First").u16(1).u16(2).u8(7).end()
                        .node(13).u32(3).text("Second").u16(5).u16(6).u8(7).end().finish());
    std::unique_ptr<Map> map = load(path);
    EXPECT_TRUE(hasWarningContaining(map->getWarnings(), "Duplicate town id 3, discarding duplicate"));
    ASSERT_NE(map->towns().getTown(3), nullptr);
    EXPECT_EQ(map->towns().getTown(3)->getName(), "First");
    EXPECT_EQ(map->towns().getTown(3)->temple, Position(1, 2, 7));
}

// One call frame per container would run out of stack at 200000 levels, both while loading and
// when the Map is destroyed at the end of the test.
TEST_F(OtbmTest, DeeplyNestedContainersNeverExhaustTheStack)
{
    OtbmBytes bytes;
    bytes.head().node(4).u16(0).u16(0).u8(7).node(5).u8(1).u8(1);
    for (int depth = 0; depth < 200000; ++depth) {
        bytes.node(6).u16(SampleMapItem::bag);
    }
    const std::string path = folder.file("nested.otbm");
    writeFile(path, bytes.finish());
    Map map;
    // The result isn't checked; the test asks that the call returns and that the tile holding the
    // nest is there.
    openMapFile(map, path, false);
    EXPECT_NE(map.getTileAt(1, 1, 7), nullptr);
}

TEST_F(OtbmTest, ContainersNestedMillionsDeepKeepOnlyTheLevelsAMapCanHave)
{
    // Five bytes a bag: a 50 MB file.
    OtbmBytes bytes;
    bytes.head().node(4).u16(0).u16(0).u8(7).node(5).u8(1).u8(1);
    constexpr int bags = 10000000;
    for (int depth = 0; depth < bags; ++depth) {
        bytes.node(6).u16(SampleMapItem::bag);
    }
    // Runs bags + 1 times: one end for each bag and one for the tile. The area stays open, so the
    // next tile is added beside the nest; one end fewer would put it inside the first tile.
    for (int depth = 0; depth <= bags; ++depth) {
        bytes.end();
    }
    bytes.node(5).u8(2).u8(1).node(6).u16(SampleMapItem::rock);
    const std::string path = folder.file("nested.otbm");
    writeFile(path, bytes.finish());
    std::unique_ptr<Map> map = load(path);
    ASSERT_EQ(map->getError(), "");
    EXPECT_TRUE(hasWarningContaining(map->getWarnings(), "Containers nested deeper than 100000 at 1:1:7"));
    const Tile* tile = map->getTileAt(1, 1, 7);
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->items.size(), 1u);
    size_t depth = 0;
    // Walks down with a loop, since a recursive count would itself go too deep.
    for (const Item* item = tile->items.front(); item;) {
        ++depth;
        // The cast to a reference throws if an item isn't a Container, which fails the test.
        const auto& contents = dynamic_cast<const Container&>(*item).getContents();
        ASSERT_LE(contents.size(), 1u);
        item = contents.empty() ? nullptr : contents.front().get();
    }
    // The deepest container whose contents were read holds one kept empty.
    EXPECT_EQ(depth, maximumContainerNesting + 1);
    // The tile after the nest is read as usual.
    EXPECT_NE(map->getTileAt(2, 1, 7), nullptr);
}

TEST_F(OtbmTest, SideFileNamesStayBesideTheMap)
{
    struct Case {
        std::string house;
        std::string spawn;
        std::string expectedHouse;
        std::string expectedSpawn;
    };
    const Case cases[] = {
        {"maps/town-house.xml", "C:\\maps\\town-spawn.xml", "town-house.xml", "town-spawn.xml"},
        // Control characters, a NUL above all, make no name of a file.
        {std::string("town\0-house.xml", 15), "town\t-spawn.xml", "names-house.xml", "names-spawn.xml"},
        {"town\n.xml", "\x7F.xml", "names-house.xml", "names-spawn.xml"},
        {"../../etc/passwd", "../spawns.xml", "names-house.xml", "names-spawn.xml"},
        {"names.otbm", "names.otbm", "names-house.xml", "names-spawn.xml"},
        {"same.xml", "same.xml", "same.xml", "names-spawn.xml"},
        // Where the spawn file goes when it has no usable name of its own.
        {"names-spawn.xml", "other.xml", "names-house.xml", "other.xml"},
        {"other.xml", "names-house.xml", "other.xml", "names-spawn.xml"},
    };
    for (const Case& names : cases) {
        SCOPED_TRACE(names.expectedHouse + " " + names.expectedSpawn);
        // Each case uses the same map name, which is why the replacements all start with "names-".
        const std::string path = folder.file("names.otbm");
        // Attribute 11 is the spawn file and 13 the house file, the reverse of the order in Case.
        writeFile(path, OtbmBytes().head().u8(11).text(names.spawn).u8(13).text(names.house).finish());
        // Side files of the cut-down names exist, so the names stay.
        writeFile(folder.file(names.expectedHouse), "<houses/>");
        writeFile(folder.file(names.expectedSpawn), "<spawns/>");
        std::unique_ptr<Map> map = load(path);
        EXPECT_EQ(map->getHouseFilename(), names.expectedHouse);
        EXPECT_EQ(map->getSpawnFilename(), names.expectedSpawn);
    }
}

TEST_F(OtbmTest, ClientReleaseNineIsTakenForEightAndWaypointsAreReadInAnyVersion)
{
    // Replaces the sample table's minor version, so that 9 and 10 count as newer than what is
    // loaded.
    itemTypes().minorVersion = 8;
    struct Case {
        uint32_t release;
        bool warned;
    };
    // 8 equals the loaded version, 9 is newer but let through, and 10 is the first to warn.
    for (const Case& release : {Case{8, false}, Case{9, false}, Case{10, true}}) {
        SCOPED_TRACE(release.release);
        const std::string path = folder.file("release.otbm");
        // The root says version 1, in which the editor writes no waypoint list, yet a list found
        // in such a file is read.
        writeFile(path, OtbmBytes().node(0).u32(1).u16(256).u16(256).u32(3).u32(release.release).node(2)
                            .node(15).node(16).text("Depot").u16(50).u16(60).u8(7).finish());
        std::unique_ptr<Map> map = load(path);
        ASSERT_EQ(map->getError(), "");
        EXPECT_EQ(hasWarningContaining(map->getWarnings(), "This editor needs an updated items.otb version"),
                  release.warned);
        // Release 9 stays 9 in the map's version; only the comparison treats it as 8.
        EXPECT_EQ(map->getVersion(), (MapVersion{1, release.release}));
        ASSERT_NE(map->waypoints().getWaypoint("depot"), nullptr);
        EXPECT_EQ(map->waypoints().getWaypoint("depot")->position, Position(50, 60, 7));
    }
}

// Two limits are tested: repeats of one warning fold into a single line with a count, and the
// number of different lines is capped.
TEST_F(OtbmTest, RunsOfUnknownBytesGiveABoundedListOfWarnings)
{
    // A map data node of unknown bytes: one warning with its count.
    OtbmBytes header;
    header.head();
    constexpr int headerRun = 200000;
    for (int i = 0; i < headerRun; ++i) {
        header.u8(77);
    }
    const std::string path = folder.file("run.otbm");
    writeFile(path, header.finish());
    std::unique_ptr<Map> map = load(path);
    ASSERT_EQ(map->getError(), "");
    EXPECT_TRUE(hasWarningContaining(map->getWarnings(),
                                     "Unknown header node. (" + std::to_string(headerRun) + " times)"));
    // The folded line and the four about missing side files make five, so this leaves little room
    // for more.
    EXPECT_LT(map->getWarnings().size(), 7u);

    // Tiles of unknown bytes each: the list stops at its bound and says so.
    OtbmBytes tiles;
    tiles.head();
    constexpr int tileCount = 4096;
    // 64 areas of 64 tiles make the 4096. The base y moves by 256 each time, up to 16128, so no
    // two tiles share a position and no duplicate warnings mix in.
    for (int y = 0; y < 64; ++y) {
        tiles.node(4).u16(0).u16(uint16_t(y * 256)).u8(7);
        for (int x = 0; x < tileCount / 64; ++x) {
            // Two unknown bytes per tile, which gives the "(2 times)" in the first warning.
            tiles.node(5).u8(uint8_t(x)).u8(0).u8(44).u8(44).end();
        }
        tiles.end();
    }
    writeFile(path, tiles.finish());
    map = load(path);
    ASSERT_EQ(map->getError(), "");
    const std::vector<std::string>& warnings = map->getWarnings();
    // The extra entry is the closing line that counts what was left out.
    ASSERT_EQ(warnings.size(), WarningList::maxListed + 1);
    EXPECT_EQ(warnings.front(), "Unknown tile attribute at 0:0:7 (2 times)");
    // Two per tile beyond the bound, and the four of the missing side files.
    EXPECT_EQ(warnings.back(), "... and " + std::to_string(2 * (tileCount - WarningList::maxListed) + 4) +
                                   " more warnings, not listed");
}
