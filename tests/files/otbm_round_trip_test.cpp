// Writing maps and reading them back, in every OTBM version.
#include "map_dump.h"
#include "otbm_fixture.h"

#include "files/otbm_nodes.h"
#include "model/item.h"
#include "model/item_type_table.h"
#include "model/teleport.h"
#include "model/tile.h"
#include "sample/sample_map.h"

#include <algorithm>
#include <optional>

namespace {

// Adds the OTBM version as a parameter while keeping the fixture's save, load and temporary
// folder.
class OtbmVersionRoundTrip : public OtbmTest, public ::testing::WithParamInterface<uint32_t> {};

} // namespace

TEST_P(OtbmVersionRoundTrip, MapComesBackAsItWasWithoutWarnings)
{
    SampleMapOptions options;
    // The sample is built for the same version it is saved in, which is why no warning is expected
    // on either side.
    options.otbmVersion = GetParam();
    Map original;
    buildSampleMap(original, options);
    const std::string path = folder.file("sample.otbm");

    const Saved saved = save(original, path, GetParam());
    ASSERT_TRUE(saved.ok) << saved.error;
    // front() is evaluated only when the check fails, so an empty list is never read.
    EXPECT_TRUE(saved.warnings.empty()) << saved.warnings.front();

    std::unique_ptr<Map> loaded = load(path);
    ASSERT_EQ(loaded->getError(), "");
    EXPECT_TRUE(loaded->getWarnings().empty()) << loaded->getWarnings().front();
    EXPECT_EQ(loaded->getVersion(), (MapVersion{GetParam(), 20}));
    EXPECT_EQ(dumpMap(*loaded), dumpMap(original));
    EXPECT_FALSE(original.waypoints().empty() && GetParam() >= firstOtbmVersionWithWaypoints && loaded->waypoints().empty());
}

// The same range the writer accepts, 0 to 3; a new version belongs here too.
INSTANTIATE_TEST_SUITE_P(EveryVersion, OtbmVersionRoundTrip, ::testing::Values(0u, 1u, 2u, 3u));

// One map with everything in it is saved three ways. What gets lost depends on the OTBM version
// and, for charges, on the client release.
TEST_F(OtbmTest, WhatAVersionCannotHoldIsListedInTheWarnings)
{
    SampleMapOptions options;
    options.everything = true;
    Map original;
    buildSampleMap(original, options);

    const Saved oldest = save(original, folder.file("v0.otbm"), 0);
    ASSERT_TRUE(oldest.ok) << oldest.error;
    EXPECT_TRUE(hasWarningContaining(oldest.warnings, "cannot hold waypoints"));
    EXPECT_TRUE(hasWarningContaining(oldest.warnings, "cannot hold custom item attributes"));
    // The loaded release is still 20 here, which can hold charges even in OTBM version 0.
    EXPECT_FALSE(hasWarningContaining(oldest.warnings, "charges"));

    const Saved newest = save(original, folder.file("v3.otbm"), 3);
    ASSERT_TRUE(newest.ok) << newest.error;
    EXPECT_TRUE(newest.warnings.empty());

    // Before client release 8.0 (id 10) no map holds charges.
    itemTypes().minorVersion = 8;
    // The map is unchanged; lowering the item table's release from 20 to 8 is what brings up the
    // charges warning.
    const Saved older = save(original, folder.file("v2-release8.otbm"), 2);
    ASSERT_TRUE(older.ok) << older.error;
    EXPECT_TRUE(hasWarningContaining(older.warnings, "cannot hold item charges"));
    // Checks the warning against the file: the waypoints really are missing from it.
    EXPECT_TRUE(load(folder.file("v0.otbm"))->waypoints().empty());
}

// Tile offsets have one byte each, so an area spans 256 by 256: x 300 is base 256 plus 44, and y
// 1000 is base 768 plus 232.
TEST_F(OtbmTest, TilesGoIntoBlocksOf256AndFloorsAlternateInOneBlock)
{
    Map map;
    map.setVersion(MapVersion{2, 20});
    for (const Position& position : {Position(300, 1000, 7), Position(301, 1000, 8), Position(304, 1000, 7)}) {
        map.getOrCreateTile(position)->addItem(Item::create(SampleMapItem::rock));
    }
    const std::string path = folder.file("blocks.otbm");
    ASSERT_TRUE(save(map, path, 2).ok);

    const std::string bytes = readFile(path);
    // Tile area (256, 768, 7), then the tile at offsets 44, 232 with a rock.
    const std::string area7("\xFE\x04\x00\x01\x00\x03\x07\xFE\x05\x2C\xE8\xFE\x06\x76\x00\xFF\xFF", 17);
    // Numbers are stored low byte first, so 256 reads 00 01. The pattern holds zero bytes and
    // therefore carries its length, 17.
    ASSERT_NE(bytes.find(area7), std::string::npos);
    // All floors of a 4 x 4 block come before the next block: 300 on floor
    // 7, 301 on floor 8 and 304 on floor 7 each need their own area node.
    size_t areas = 0;
    // Starting at + 1 steps past the last match. If tiles were written floor by floor, 300 and 304
    // would share one area and the count would be 2.
    for (size_t at = bytes.find("\xFE\x04"); at != std::string::npos; at = bytes.find("\xFE\x04", at + 1)) {
        ++areas;
    }
    EXPECT_EQ(areas, 3u);
    std::unique_ptr<Map> loaded = load(path);
    EXPECT_EQ(dumpMap(*loaded), dumpMap(map));
}

// The file is compared byte for byte, so the order of the attributes and of the nodes matters as
// much as their values.
TEST_F(OtbmTest, EmptyMapIsRootMapDataAndEmptyTownsAndWaypoints)
{
    Map map;
    map.setDescription("nothing");
    const std::string path = folder.file("empty.otbm");
    ASSERT_TRUE(save(map, path, 1).ok);
    // 512 by 512 is the size of a new Map, and the side file names come from "empty.otbm". The
    // town list is written though it has no towns, and version 1 gets no waypoint list.
    const std::string expected = OtbmBytes()
                                     .node(0).u32(1).u16(512).u16(512).u32(3).u32(20)
                                     .node(2)
                                     .u8(1).text("Saved with Ostrel's Map Editor 2.1")
                                     .u8(1).text("nothing")
                                     .u8(11).text("empty-spawn.xml")
                                     .u8(13).text("empty-house.xml")
                                     .node(12).end()
                                     .finish();
    EXPECT_EQ(readFile(path), expected);

    ASSERT_TRUE(save(map, path, 3).ok);
    // An empty town list, an empty waypoint list, then the ends of the map data and the root: 8
    // bytes at the very end of the file.
    const std::string waypoints("\xFE\x0C\xFF\xFE\x0F\xFF\xFF\xFF", 8);
    EXPECT_EQ(readFile(path).substr(readFile(path).size() - waypoints.size()), waypoints);
    // The file holds two descriptions; the editor's own line must not become part of the map's
    // text.
    EXPECT_EQ(load(path)->getDescription(), "nothing");
}

// Flags or a house id alone don't get a tile into the file. The third tile has an item besides its
// flags, so it is written and keeps them.
TEST_F(OtbmTest, TilesWithNothingButFlagsOrAHouseAreNotWritten)
{
    Map map;
    map.getOrCreateTile(10, 10, 7)->mapFlags = TileMapFlag::noLogout;
    map.getOrCreateTile(11, 10, 7)->houseId = 4;
    Tile* kept = map.getOrCreateTile(12, 10, 7);
    kept->mapFlags = TileMapFlag::pvpZone;
    kept->addItem(Item::create(SampleMapItem::grass));
    const std::string path = folder.file("flags.otbm");
    ASSERT_TRUE(save(map, path, 2).ok);
    std::unique_ptr<Map> loaded = load(path);
    EXPECT_EQ(loaded->getTileCount(), 1u);
    ASSERT_NE(loaded->getTileAt(12, 10, 7), nullptr);
    EXPECT_EQ(loaded->getTileAt(12, 10, 7)->mapFlags, TileMapFlag::pvpZone);
}

// The writer omits a ground that the border item on top implies, and the loader puts it back. The
// equal dumps show that nothing is lost by this.
TEST_F(OtbmTest, GroundNamedByItsBorderIsLeftOutAndComesBack)
{
    Map map;
    Tile* tile = map.getOrCreateTile(20, 20, 7);
    tile->addItem(Item::create(SampleMapItem::grass));
    tile->addItem(Item::create(SampleMapItem::grassBorder));
    const std::string path = folder.file("border.otbm");
    ASSERT_TRUE(save(map, path, 2).ok);
    const std::string bytes = readFile(path);
    EXPECT_EQ(bytes.find("\x09\x65\x00"), std::string::npos) << "the grass ground was written";
    std::unique_ptr<Map> loaded = load(path);
    EXPECT_EQ(dumpMap(*loaded), dumpMap(map));
}

TEST_F(OtbmTest, OldestVersionKeepsTheSubtypeOfAGroundThatHasOne)
{
    // Version 0 reads a subtype byte behind a compact ground of such a type,
    // so the writer gives that ground a full item node.
    itemTypes().findItemType(SampleMapItem::stone)->stackable = true;
    Map map;
    // Written compactly, the ground would lose its 7 and the reader would take the byte behind it,
    // the start of the rock's node, for the subtype. The rock is there to show that reading goes
    // on in step.
    map.getOrCreateTile(30, 30, 7)->addItem(Item::create(SampleMapItem::stone, 7));
    map.getTileAt(30, 30, 7)->addItem(Item::create(SampleMapItem::rock));
    const std::string path = folder.file("v0-ground.otbm");
    ASSERT_TRUE(save(map, path, 0).ok);
    std::unique_ptr<Map> loaded = load(path);
    EXPECT_TRUE(loaded->getWarnings().empty()) << loaded->getWarnings().front();
    EXPECT_EQ(dumpMap(*loaded), dumpMap(map));
}

// The action id and the text have fields of their own in older versions, "colour" has none.
// Version 3 stores all three and so gives no warning.
TEST_F(OtbmTest, AttributesWithoutAFieldOfTheirOwnAreListedBeforeVersion3)
{
    Map map;
    Tile* tile = map.getOrCreateTile(40, 40, 7);
    tile->addItem(Item::create(SampleMapItem::rock));
    tile->addItem(Item::create(SampleMapItem::rock));
    tile->items[0]->setActionId(500);
    tile->items[0]->setText("fits");
    tile->items[1]->setStringAttribute("colour", "red");
    EXPECT_TRUE(save(map, folder.file("fits.otbm"), 3).warnings.empty());
    const Saved saved = save(map, folder.file("old.otbm"), 2);
    ASSERT_TRUE(saved.ok);
    // One warning covers the whole map and counts items: two rocks have attributes, but just one
    // of them loses something.
    ASSERT_EQ(saved.warnings.size(), 1u);
    EXPECT_NE(saved.warnings[0].find("those of 1 items were not saved"), std::string::npos) << saved.warnings[0];
}

// Each value is one its field can't hold: 300 in a byte, 70000 and 65543 in 16 bits. Cutting them
// would give 44, 4464 and 7, numbers that look real, so ids are dropped and the count is capped.
TEST_F(OtbmTest, NumbersTooLargeForTheirFieldsAreNamedAndNeverWrittenAsOthers)
{
    Map map;
    Tile* tile = map.getOrCreateTile(40, 40, 7);
    tile->addItem(Item::create(SampleMapItem::rock));
    tile->addItem(Item::create(SampleMapItem::rock));
    tile->addItem(Item::create(SampleMapItem::coins, 300));
    tile->items[0]->setIntegerAttribute("aid", 70000);
    tile->items[1]->setIntegerAttribute("uid", 65536 + 7);
    // Makes sure the item holds 300 itself, so the 255 found later comes from saving.
    ASSERT_EQ(tile->items[2]->getStoredSubtype(), 300);

    // Version 3 keeps the ids in the attribute map; the count has one byte
    // in every version.
    for (uint32_t version : {0u, 2u, 3u}) {
        SCOPED_TRACE(version);
        const std::string path = folder.file("large.otbm");
        const Saved saved = save(map, path, version);
        ASSERT_TRUE(saved.ok) << saved.error;
        EXPECT_TRUE(hasWarningContaining(saved.warnings, "The count 300 of the item at 40:40:7"));
        EXPECT_EQ(hasWarningContaining(saved.warnings, "The action id 70000 of the item at 40:40:7"), version < firstOtbmVersionWithAttributeMap);
        EXPECT_EQ(hasWarningContaining(saved.warnings, "The unique id 65543 of the item at 40:40:7"), version < firstOtbmVersionWithAttributeMap);
        std::unique_ptr<Map> loaded = load(path);
        const Tile* back = loaded->getTileAt(40, 40, 7);
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->items.size(), 3u);
        // Below version 3 the id is gone after loading, not shortened; from version 3 on it comes
        // back whole.
        EXPECT_EQ(back->items[0]->getIntegerAttribute("aid"), version < firstOtbmVersionWithAttributeMap ? std::nullopt : std::optional<int32_t>(70000));
        EXPECT_EQ(back->items[1]->getIntegerAttribute("uid"), version < firstOtbmVersionWithAttributeMap ? std::nullopt : std::optional<int32_t>(65543));
        // The largest count a byte holds, and not 300 - 256 = 44.
        EXPECT_EQ(back->items[2]->getStoredSubtype(), 255);
    }
}

// Map coordinates are stored in 16 bits. 70000 cut to them would be 4464, a real place the
// teleport never led to, so the writer stores 0, 0 and warns.
TEST_F(OtbmTest, ATeleportLeadingOffTheMapIsSavedWithoutADestination)
{
    Map map;
    map.getOrCreateTile(50, 50, 7)->addItem(Item::create(SampleMapItem::teleport));
    auto* teleport = dynamic_cast<Teleport*>(map.getTileAt(50, 50, 7)->items.back());
    ASSERT_NE(teleport, nullptr);
    teleport->setDestination(70000, 20, 7);
    const Saved saved = save(map, folder.file("teleport.otbm"), 2);
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_TRUE(hasWarningContaining(saved.warnings, "1 teleports lead outside the map"));
    std::unique_ptr<Map> loaded = load(folder.file("teleport.otbm"));
    const auto* back = dynamic_cast<const Teleport*>(loaded->getTileAt(50, 50, 7)->items.back());
    // Also shows that the teleport itself was saved; only its destination is given up.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getDestinationX(), 0);
    EXPECT_EQ(back->getDestinationY(), 0);
}
