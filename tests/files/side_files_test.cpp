// The house and spawn files beside a map.
#include "map_dump.h"
#include "otbm_fixture.h"

#include "model/creature.h"
#include "model/creature_type_table.h"
#include "model/item.h"
#include "model/settings.h"
#include "sample/entity_xml.h"
#include "sample/sample_map.h"

#include "files/iomap_otbm.h"
#include "model/xml_helpers.h"

#include <wx/filename.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test writes a map and its two side files into the fixture's temporary folder, loads the map
// through the real loader, and checks the resulting houses, spawns and creatures together with the
// warnings gathered on the way. A bad side file or entry is expected to cost a warning and its own
// data, while the map's error stays empty. Tests that also save load the result again, to show
// that both directions agree.
class SideFiles : public OtbmTest {
protected:
    // A map file "side.otbm" with house tiles of houses 12 and 13 at
    // (10..11, 10, 7) and plain tiles with a rock from (20, 20) to (29, 29)
    // on floor 7, and the given side files beside it.
    std::unique_ptr<Map> loadWith(const std::string& houses, const std::string& spawns)
    {
        // The header names the side files, the spawn file after byte 11 and the house file after
        // byte 13. The tiles that follow give their x and y as single bytes relative to the area's
        // base of (0, 0) on floor 7, so here the bytes equal the map coordinates.
        OtbmBytes bytes;
        bytes.head().u8(11).text("side-spawn.xml").u8(13).text("side-house.xml").node(4).u16(0).u16(0).u8(7);
        // The house id is derived from the column: x 10 gives house 12 and x 11 gives house 13.
        // Each tile carries a rock, so neither is empty after loading.
        for (uint8_t x : {10, 11}) {
            bytes.node(14).u8(x).u8(10).u32(x + 2).node(6).u16(SampleMapItem::rock).end().end();
        }
        // 10 rows of 10 tiles, which with the two house tiles makes 102 tiles. Tests that count
        // tiles or place creatures rely on these bounds.
        for (int y = 20; y < 30; ++y) {
            for (int x = 20; x < 30; ++x) {
                bytes.node(5).u8(x).u8(y).node(6).u16(SampleMapItem::rock).end().end();
            }
        }
        // The three files must be in place before load, which looks for the side files by the
        // names in the header.
        writeFile(folder.file("side.otbm"), bytes.finish());
        writeFile(folder.file("side-house.xml"), houses);
        writeFile(folder.file("side-spawn.xml"), spawns);
        return load(folder.file("side.otbm"));
    }
};

} // namespace

TEST_F(SideFiles, HousesTakeTheirDataFromTheFileAndLoseItWithoutATown)
{
    // House 12 appears twice, and the second entry names it but brings an exit on floor 200. House
    // 13 has no townid, and house 99 has no tile on the map.
    std::unique_ptr<Map> map = loadWith(R"(<?xml version="1.0"?><houses>
        <house houseid="12" entryx="10" entryy="11" entryz="7" rent="500" townid="2" guildhall="0"/>
        <house name="Gone" houseid="13" rent="7"/>
        <house name="Nowhere" houseid="99" townid="1"/>
        <house name="Deep" houseid="12" entryx="1" entryy="1" entryz="200" townid="2"/>
    </houses>)", "<spawns/>");
    ASSERT_EQ(map->getError(), "");
    const House* house = map->houses().getHouse(12);
    ASSERT_NE(house, nullptr);
    // The later entry for an id is applied over the earlier one: it sets the name, while the rent
    // it does not mention stays at 500.
    EXPECT_EQ(house->name, "Deep");
    EXPECT_EQ(house->rent, 500);
    EXPECT_EQ(house->townId, 2u);
    // The exit with z 200 is refused with a warning, so the valid one from the first entry
    // survives.
    EXPECT_EQ(house->getExit(), Position(10, 11, 7));
    EXPECT_TRUE(hasWarningContaining(map->getWarnings(), "The exit of house Deep lies outside the map"));
    EXPECT_EQ(map->houses().getHouse(13), nullptr);
    // Removing a house must also clear its id from its tiles, or the tile would still point to a
    // house that is gone.
    EXPECT_EQ(map->getTileAt(11, 10, 7)->houseId, 0u);
    EXPECT_TRUE(hasWarningContaining(map->getWarnings(), "House Gone has no town! House was removed."));
    // House 12 alone remains: 13 was removed for want of a town, and the entry for 99 creates no
    // house.
    EXPECT_EQ(map->houses().size(), 1u);
}

TEST_F(SideFiles, HouseWithoutANameIsNamedAfterItsId)
{
    std::unique_ptr<Map> map = loadWith(R"(<houses><house houseid="12" townid="1"/></houses>)", "<spawns/>");
    ASSERT_NE(map->houses().getHouse(12), nullptr);
    EXPECT_EQ(map->houses().getHouse(12)->name, "House #12");
}

TEST_F(SideFiles, SpawnsPlaceTheirCreaturesAndSkipWhatLiesOutside)
{
    // Creature offsets are relative to the spawn's centre at (22, 22, 7). The offset -100 gives x
    // -78, which is off the map, while the y offset 40 gives (22, 62), a valid position without a
    // tile; the two cases have different warnings. The last three spawns are a duplicate, one on
    // floor 200 and one without centerz.
    std::unique_ptr<Map> map = loadWith("<houses/>", R"(<spawns>
        <spawn centerx="22" centery="22" centerz="7" radius="0">
            <monster name="Rat" x="0" y="0" spawntime="90"/>
            <monster name="Rat" x="3" y="0"/>
            <npc name="Sam" x="1" y="1"/>
            <monster name="Bat" x="-100" y="0"/>
            <monster name="Bat" x="0" y="40"/>
            <monster name="Rat" x="0" y="0"/>
            <monster x="1" y="0"/>
        </spawn>
        <spawn centerx="22" centery="22" centerz="7" radius="3"/>
        <spawn centerx="22" centery="22" centerz="200" radius="3"/>
        <spawn centerx="25" centery="25" radius="3"/>
    </spawns>)");
    ASSERT_EQ(map->getError(), "");
    const Tile* centre = map->getTileAt(22, 22, 7);
    ASSERT_NE(centre->spawn, nullptr);
    // The radius of 0 in the file is raised to 1. The duplicate spawn with radius 3 is discarded
    // and does not replace it.
    EXPECT_EQ(centre->spawn->radius, 1);
    ASSERT_NE(centre->creature, nullptr);
    EXPECT_EQ(centre->creature->name, "Rat");
    // The second Rat on this tile has no spawntime, so 90 shows that the first creature was kept.
    EXPECT_EQ(centre->creature->spawnTime, 90);
    // Outside the spawn of radius 1: it gets a spawn of its own.
    const Tile* away = map->getTileAt(25, 22, 7);
    // The x offset 3 puts this Rat at 25, two tiles past the edge of the spawn, which covers x 21
    // to 23.
    ASSERT_NE(away->creature, nullptr);
    ASSERT_NE(away->spawn, nullptr);
    EXPECT_EQ(away->spawn->radius, 5);
    // Sam at offset (1, 1) lies on the corner of the radius 1 square, which still counts as
    // inside.
    ASSERT_NE(map->getTileAt(23, 23, 7)->creature, nullptr);
    EXPECT_TRUE(creatureTypes().isNpc("Sam"));
    const std::vector<std::string>& warnings = map->getWarnings();
    EXPECT_TRUE(hasWarningContaining(warnings, "Creature \"Bat\" of spawn 22:22:7 lies outside the map"));
    EXPECT_TRUE(hasWarningContaining(warnings, "Discarding creature \"Bat\" at 22:62:7 due to invalid position"));
    EXPECT_TRUE(hasWarningContaining(warnings, "Duplicate creature \"Rat\" at 22:22:7, discarding"));
    EXPECT_TRUE(hasWarningContaining(warnings, "No name of monster spawn at 22:22:7"));
    // The line break is part of the match, so the message has to end right after the position.
    EXPECT_TRUE(hasWarningContaining(warnings, "Duplicate spawn on position 22:22:7\n"));
    EXPECT_TRUE(hasWarningContaining(warnings, "Spawn at 22:22:200 lies outside the map"));
    EXPECT_TRUE(hasWarningContaining(warnings, "Bad position data on one spawn, discarding..."));
}

TEST_F(SideFiles, OverlappingSpawnsWriteEachCreatureOnce)
{
    // With radius 2 the first spawn covers x 20 to 24 and the second x 22 to 26. The Rat at x 23
    // lies in both, so a writer that goes spawn by spawn meets it twice.
    std::unique_ptr<Map> map = loadWith("<houses/>", R"(<spawns>
        <spawn centerx="22" centery="22" centerz="7" radius="2"><monster name="Rat" x="1" y="0"/></spawn>
        <spawn centerx="24" centery="22" centerz="7" radius="2"/>
    </spawns>)");
    const std::string copy = folder.file("copy.otbm");
    ASSERT_TRUE(save(*map, copy, 2).ok);
    const std::string spawns = readFile(folder.file("side-spawn.xml"));
    // The name Rat holds the one capital R expected in the file, so counting that letter counts
    // the written creatures.
    EXPECT_EQ(std::count(spawns.begin(), spawns.end(), 'R'), 1) << spawns;
    std::unique_ptr<Map> again = load(copy);
    EXPECT_EQ(dumpMap(*again), dumpMap(*map));
    // The creature's saved flag must be off again after the save, so that saving leaves no trace
    // on the map.
    EXPECT_FALSE(map->getTileAt(23, 22, 7)->creature->saved);
}

TEST_F(SideFiles, SideFilesDeclaringEntitiesAreRefusedWithAWarning)
{
    // 40 KB each that would expand to a name of 100 MB.
    const std::string names = entityReferences(10000);
    // 10000 references to an entity of 10240 characters make 102400000 characters when expanded,
    // from a file that is itself small.
    const std::string houses = entityDoctype("houses", 10240) + "<houses><house houseid=\"12\" townid=\"1\" name=\"" +
                               names + "\"/></houses>";
    const std::string spawns = entityDoctype("spawns", 10240) +
                               "<spawns><spawn centerx=\"22\" centery=\"22\" centerz=\"7\" radius=\"1\">"
                               "<monster name=\"" + names + "\" x=\"0\" y=\"0\"/></spawn></spawns>";
    // Each case spoils one side file and leaves the other harmless, so the expected warning can be
    // tied to its kind.
    const struct {
        const char* kind;
        std::string houses;
        std::string spawns;
    } cases[] = {{"house", houses, "<spawns/>"}, {"spawn", "<houses/>", spawns}};
    for (const auto& c : cases) {
        std::unique_ptr<Map> map = loadWith(c.houses, c.spawns);
        ASSERT_EQ(map->getError(), "") << c.kind;
        EXPECT_TRUE(hasWarningContaining(map->getWarnings(), std::string("Could not read the ") + c.kind + " file"))
            << c.kind;
        EXPECT_TRUE(hasWarningContaining(map->getWarnings(), "it declares XML entities, which the editor does not read"))
            << c.kind;
        const House* house = map->houses().getHouse(12);
        // House 12 may exist without data from the file, since the map has a tile for it. A name
        // of 100 characters or more would mean that entity text got through.
        EXPECT_TRUE(!house || house->name.size() < 100) << c.kind;
        const Tile* tile = map->getTileAt(22, 22, 7);
        EXPECT_TRUE(!tile || !tile->creature) << c.kind;
    }
}

TEST_F(SideFiles, MissingSideFilesGiveWarningsAndDefaultNames)
{
    // The header names a spawn file that does not exist and gives no name for a house file at all.
    writeFile(folder.file("lonely.otbm"), OtbmBytes().head().u8(11).text("gone-spawn.xml").finish());
    std::unique_ptr<Map> map = load(folder.file("lonely.otbm"));
    ASSERT_EQ(map->getError(), "");
    EXPECT_TRUE(hasWarningContaining(map->getWarnings(), "Failed to load houses."));
    EXPECT_TRUE(hasWarningContaining(map->getWarnings(), "Failed to load spawns."));
    // Both names are now built from the map's own name, so even the gone-spawn.xml of the header
    // gives way to lonely-spawn.xml.
    EXPECT_EQ(map->getHouseFilename(), "lonely-house.xml");
    EXPECT_EQ(map->getSpawnFilename(), "lonely-spawn.xml");
}

TEST_F(SideFiles, AHugeSpawnRadiusIsKeptWhileOnlyABoundedSquareIsCounted)
{
    // The radius 2000000000 still fits a signed 32-bit integer, whose largest value is 2147483647.
    // Counting a square of that size cell by cell would not end in any useful time.
    std::unique_ptr<Map> map = loadWith("<houses/>", R"(<spawns>
        <spawn centerx="25" centery="25" centerz="7" radius="2000000000"><monster name="Rat" x="1" y="0"/></spawn>
    </spawns>)");
    const Tile* centre = map->getTileAt(25, 25, 7);
    ASSERT_NE(centre->spawn, nullptr);
    EXPECT_EQ(centre->spawn->radius, 2000000000);
    EXPECT_EQ(map->spawnPositions().size(), 1u);
    // The setting limits how far from the centre cells count the spawn; the spawn's own radius is
    // left alone.
    const int bound = settings().getInteger(SettingId::MAX_SPAWN_RADIUS);
    ASSERT_NE(map->getTileCell({25 + bound, 25, 7}), nullptr);
    EXPECT_EQ(map->getTileCell({25 + bound, 25, 7})->getSpawnCount(), 1);
    // The first column past the bound must have no cell. Since the fixture's tiles reach x 29,
    // this check needs a bound of at least 4; with a smaller one it would land on a tile.
    EXPECT_EQ(map->getTileCell({25 + bound + 1, 25, 7}), nullptr);

    // The file keeps the radius, and the creature its spawn.
    const Saved saved = save(*map, folder.file("again.otbm"), 2);
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_NE(readFile(folder.file(map->getSpawnFilename())).find("radius=\"2000000000\""), std::string::npos);
    std::unique_ptr<Map> again = load(folder.file("again.otbm"));
    ASSERT_NE(again->getTileAt(26, 25, 7)->creature, nullptr);
    // The Rat found its place inside the reloaded spawn, so it was not given one of its own, as
    // happens to a creature outside.
    EXPECT_EQ(again->getTileAt(26, 25, 7)->spawn, nullptr);
}

TEST_F(SideFiles, HouseIdsOfTheWholeUnsignedRangeKeepTheirData)
{
    // The first id is one more than the largest signed 32-bit value and the second is the largest
    // unsigned one, so parsing either as a signed integer would lose it.
    const uint32_t ids[] = {2147483648u, 4294967295u};
    OtbmBytes bytes;
    bytes.head().u8(11).text("big-spawn.xml").u8(13).text("big-house.xml").node(4).u16(0).u16(0).u8(7);
    for (uint8_t x : {10, 11}) {
        // Column 10 takes the first id and column 11 the second.
        bytes.node(14).u8(x).u8(10).u32(ids[x - 10]).node(6).u16(SampleMapItem::rock).end().end();
    }
    writeFile(folder.file("big.otbm"), bytes.finish());
    // The town id 3000000000 is also past the signed range, so it tests that attribute in the same
    // way.
    writeFile(folder.file("big-house.xml"), R"(<houses>
        <house name="High" houseid="2147483648" townid="3000000000" rent="5"/>
        <house name="Highest" houseid="4294967295" townid="1"/>
    </houses>)");
    writeFile(folder.file("big-spawn.xml"), "<spawns/>");
    // The order of the paths matters: the first pass writes big-again.otbm at its end, and the
    // second pass loads that file and repeats the checks, which covers the writer as well as the
    // reader.
    for (const std::string& path : {folder.file("big.otbm"), folder.file("big-again.otbm")}) {
        std::unique_ptr<Map> map = load(path);
        ASSERT_EQ(map->getError(), "");
        const House* high = map->houses().getHouse(ids[0]);
        const House* highest = map->houses().getHouse(ids[1]);
        ASSERT_NE(high, nullptr);
        ASSERT_NE(highest, nullptr);
        EXPECT_EQ(high->name, "High");
        EXPECT_EQ(high->townId, 3000000000u);
        EXPECT_EQ(high->rent, 5);
        EXPECT_EQ(highest->name, "Highest");
        EXPECT_EQ(map->getTileAt(11, 10, 7)->houseId, ids[1]);
        ASSERT_TRUE(save(*map, folder.file("big-again.otbm"), 2).ok);
    }
}

TEST_F(SideFiles, WhatTheSideFilesCannotKeepIsNamedInTheSavesWarnings)
{
    // House 12 and the Rat are the counterexamples: both can be stored, so neither may appear in
    // the save's warnings.
    std::unique_ptr<Map> map = loadWith(R"(<houses>
        <house name="Kept" houseid="12" townid="1"/><house name="Bare" houseid="13" townid="1"/>
    </houses>)", R"(<spawns>
        <spawn centerx="22" centery="22" centerz="7" radius="1"><monster name="Rat" x="0" y="0"/></spawn>
    </spawns>)");
    ASSERT_EQ(map->getError(), "");
    // A creature outside every spawn, and a house whose only tile is empty.
    Tile* lonely = map->getTileAt(28, 28, 7);
    // Setting the creature directly on the tile bypasses the loader, which would have given it a
    // spawn.
    lonely->creature = std::make_unique<Creature>("Bat");
    Tile* bare = map->getTileAt(11, 10, 7);
    ASSERT_EQ(bare->houseId, 13u);
    // The tile keeps its house id 13 but loses its rock, so the house exists with nothing on its
    // tile.
    bare->items.clear();
    bare->update();
    ASSERT_EQ(bare->size(), 0);
    // This house never had a tile. The map's houses take over ownership, so id and name are set
    // before the pointer is moved away.
    auto emptyHouse = std::make_unique<House>(map.get());
    emptyHouse->id = 20;
    emptyHouse->name = "Tileless";
    map->houses().addHouse(std::move(emptyHouse));

    const Saved saved = save(*map, folder.file("copy.otbm"), 2);
    // Data that cannot be stored does not fail the save; it is reported in the warnings alone.
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_TRUE(hasWarningContaining(saved.warnings, "Creature \"Bat\" at 28:28:7 lies in no spawn: it was not saved"));
    EXPECT_FALSE(hasWarningContaining(saved.warnings, "Rat"));
    EXPECT_TRUE(hasWarningContaining(saved.warnings, "House Bare (ID 13) has no tile with anything on it"));
    EXPECT_TRUE(hasWarningContaining(saved.warnings, "House Tileless (ID 20) has no tile with anything on it"));
    EXPECT_FALSE(hasWarningContaining(saved.warnings, "House Kept"));
    EXPECT_FALSE(lonely->creature->saved);
}

namespace {

// Keeps a reader of the FIFO from waiting for ever: whenever a reader has it
// open, a writer opens and closes it, which ends the reader's wait and gives
// it the end of the file. A load that reads the FIFO then ends with what an
// empty file gives instead of hanging the test.
class FifoReleaser {
public:
    // The thread starts inside the initializer list and at once reads the path and the flag.
    // Members are initialized in the order of their declaration, so both are ready by then.
    explicit FifoReleaser(std::string fifo)
        : fifo_(std::move(fifo)), thread_([this] {
              while (!done_) {
                  // With O_NONBLOCK, opening a FIFO for writing fails at once when no reader has
                  // it open. A blocking open would wait for a reader, and if none came the
                  // destructor's join would never return.
                  const int writer = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
                  if (writer >= 0) {
                      ::close(writer);
                  }
                  std::this_thread::yield();
              }
          })
    {
    }
    ~FifoReleaser()
    {
        // The flag must be set before the join, as it is the loop's one way out.
        done_ = true;
        thread_.join();
    }

private:
    std::string fifo_;
    // Written by the destructor's thread and read by the loop, hence atomic. It has to stay
    // declared before the thread that uses it.
    std::atomic<bool> done_{false};
    std::thread thread_;
};

} // namespace

TEST_F(SideFiles, AFifoOrDeviceNamedAsASideFileIsRefusedWithAWarning)
{
    // Called for the files it writes; the returned map is dropped.
    loadWith("<houses/>", "<spawns/>");
    const std::string fifo = folder.file("side-house.xml");
    // mkfifo fails when the path exists, so the regular house file has to go first. The header
    // still names this path.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::unique_ptr<Map> map;
    {
        // The inner block ends the helper thread as soon as the load returns, while the map,
        // declared outside, lives on for the checks.
        FifoReleaser releaser(fifo);
        map = load(folder.file("side.otbm"));
    }
    ASSERT_EQ(map->getError(), "");
    EXPECT_TRUE(hasWarningContaining(map->getWarnings(), "Could not read the house file " + fifo +
                                                             ": it is not a regular file (a pipe or a device)"));
    EXPECT_TRUE(hasWarningContaining(map->getWarnings(), "Failed to load houses."));
    // 2 house tiles and 100 plain ones: the refused house file costs no tile.
    EXPECT_EQ(map->getTileCount(), 102u);
    // A device is no regular file either.
    std::string problem;
    // This device never reaches an end of file, so reading it to the end would not finish. The
    // refusal must come before any such reading.
    EXPECT_EQ(readXmlFile("/dev/zero", problem), nullptr);
    EXPECT_EQ(problem, "it is not a regular file (a pipe or a device), which is not read");
}

TEST_F(SideFiles, AFifoNamedAsTheMapFileIsRefused)
{
    const std::string fifo = folder.file("pipe.otbm");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::unique_ptr<Map> map;
    {
        FifoReleaser releaser(fifo);
        map = load(fifo);
    }
    EXPECT_EQ(map->getError(), "Couldn't open file for reading\nThe error reported was: Could not open file");
    // No releaser runs here, so a peek that waited for a writer would hang the test. The answer
    // for a file it cannot use is a default version.
    EXPECT_EQ(peekMapVersion(wxFileName(fifo)), MapVersion{});
}
