// Opening map files, peeking at their version, and saves that fail.
#include "files/map_open_file.h"
#include "otbm_fixture.h"

#include "model/item.h"
#include "model/node_file.h"
#include "sample/sample_map.h"
#include "support/file_size_limit.h"

#include <wx/filename.h>

#include <filesystem>
#include <set>

#include <unistd.h>

namespace {

// Decodes the path as UTF-8 whatever the locale, so names outside ASCII reach the opener
// unchanged.
wxFileName fileNameOf(const std::string& path)
{
    return wxFileName(wxString::FromUTF8(path));
}

// Takes bare names of the folder's direct entries. A set makes two listings comparable, as a
// directory iterator promises no order.
std::set<std::filesystem::path> filesIn(const TempDir& folder)
{
    std::set<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.insert(entry.path().filename());
    }
    return names;
}


} // namespace

// The load bar is already open when the file turns out to be missing, so the failing path has to
// close it as well: both counts must be 1.
TEST_F(OtbmTest, OpeningAMissingFileTellsWhyAndClosesTheLoadBar)
{
    Map map;
    EXPECT_FALSE(openMapFile(map, folder.file("missing.otbm"), true));
    EXPECT_EQ(map.getError(), "Couldn't open file for reading\nThe error reported was: Could not open file");
    EXPECT_EQ(frontEnd->loadBarsOpened, 1);
    EXPECT_EQ(frontEnd->loadBarsClosed, 1);
    EXPECT_FALSE(map.hasFile());
}

TEST_F(OtbmTest, OpeningSetsPathAndNameAndTheSamePathReadsNothing)
{
    Map original;
    buildSampleMap(original, SampleMapOptions());
    const std::string path = folder.file("open.otbm");
    ASSERT_TRUE(save(original, path, 2).ok);
    Map map;
    // Marked as changed beforehand, so that the check below proves that opening resets the flag
    // and not merely that it was never set.
    map.setChanged();
    ASSERT_TRUE(openMapFile(map, path, true));
    EXPECT_FALSE(map.hasChanged());
    EXPECT_EQ(map.getPath(), path);
    EXPECT_EQ(map.getName(), "open.otbm");
    EXPECT_EQ(frontEnd->loadBarsClosed, frontEnd->loadBarsOpened);
    const uint64_t tiles = map.getTileCount();
    // With the file gone, opening the same path again can succeed only if nothing is read; the
    // tile count shows that the map kept its contents.
    std::filesystem::remove(path);
    EXPECT_TRUE(openMapFile(map, path, false));
    EXPECT_EQ(map.getTileCount(), tiles);
}

// A header that can't be used gives a version of zeros, not an error. The first check fixes what a
// good file gives: a save as version 3 peeks as 3 and 20.
TEST_F(OtbmTest, PeekingReadsTheVersionFromTheHeaderOnly)
{
    Map map;
    const std::string saved = folder.file("peek.otbm");
    ASSERT_TRUE(save(map, saved, 3).ok);
    EXPECT_EQ(peekMapVersion(fileNameOf(saved)), (MapVersion{3, 20}));

    struct Case {
        const char* name;
        std::string bytes;
        MapVersion expected;
    };
    // The second case ends before the minor number, so the 1 that was read is kept and the minor
    // part stays 0. The third replaces the four leading zero bytes with 01 00 00 00, and the last
    // has 0x42 where a saved map has 0xFE.
    const Case cases[] = {
        {"version 4", OtbmBytes().head(4).finish(), MapVersion{0, 0}},
        {"root ends after the major version", OtbmBytes().node(0).u32(1).u16(9).u16(9).u32(3).finish(),
         MapVersion{1, 0}},
        {"non-zero identifier", std::string("\x01\0\0\0", 4) + OtbmBytes().head().finish().substr(4), MapVersion{}},
        {"no start marker", std::string(4, '\0') + "\x42", MapVersion{}},
    };
    for (const Case& peeked : cases) {
        SCOPED_TRACE(peeked.name);
        writeFile(folder.file("peeked.otbm"), peeked.bytes);
        EXPECT_EQ(peekMapVersion(fileNameOf(folder.file("peeked.otbm"))), peeked.expected);
    }
    // A missing file gives the same default as a broken header, so the result alone doesn't tell a
    // caller which of the two it was.
    EXPECT_EQ(peekMapVersion(fileNameOf(folder.file("none.otbm"))), MapVersion{});
}

// Opening the target for writing comes before the load bar, so this path has no bar to close and
// the count must stay 0.
TEST_F(OtbmTest, SavingIntoAMissingFolderFailsBeforeAnyLoadBar)
{
    Map map;
    const std::string path = folder.file("no/such/folder/map.otbm");
    const Saved saved = save(map, path, 2);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.error, "Can not open file " + path + " for writing: No such file or directory");
    EXPECT_EQ(frontEnd->loadBarsOpened, 0);
}

// In each round a good save comes first, then one step of the next save is broken. A side file
// that can't be written must also leave the map file byte for byte as it was, and no new name may
// appear in the folder.
TEST_F(OtbmTest, AFailedSaveLeavesTheOldFilesAsTheyWere)
{
    Map map;
    buildSampleMap(map, SampleMapOptions());
    map.setSpawnFilename("kept-spawn.xml");
    map.setHouseFilename("kept-house.xml");
    struct Case {
        const char* name;
        // Makes the save fail; what it puts in the folder stays there.
        void (*breakSave)(const TempDir& target);
    };
    // The lambdas capture nothing, since they are stored as plain function pointers; the folder
    // comes in as the argument. The first case works only while the saved sample map is larger
    // than the limit of 4096.
    const Case cases[] = {
        {"disk full while the map is written", [](const TempDir&) { FileSizeLimit::set(4096); }},
        {"spawn file's place taken by a folder",
         [](const TempDir& target) { std::filesystem::create_directory(target.path() / "kept-spawn.xml"); }},
        {"house file's place taken by a folder",
         [](const TempDir& target) { std::filesystem::create_directory(target.path() / "kept-house.xml"); }},
    };
    for (const Case& failure : cases) {
        SCOPED_TRACE(failure.name);
        TempDir target;
        map.setDescription("old");
        ASSERT_TRUE(save(map, target.file("kept.otbm"), 2).ok);
        const std::string before = readFile(target.file("kept.otbm"));
        // The first save wrote the side files, and a folder can't be created under a name that a
        // file still holds.
        std::filesystem::remove(target.file("kept-spawn.xml"));
        std::filesystem::remove(target.file("kept-house.xml"));
        failure.breakSave(target);
        // Listed after the break, so that a folder put there on purpose counts as part of the
        // state to keep.
        const std::set<std::filesystem::path> folderBefore = filesIn(target);
        // The changed description makes a successful save differ from the old bytes; without it, a
        // replaced file could pass as an untouched one.
        map.setDescription("new");
        const Saved saved = save(map, target.file("kept.otbm"), 2);
        // Lifted at once, before the files are read back and before the next round needs a save
        // that works.
        FileSizeLimit::lift();
        EXPECT_FALSE(saved.ok);
        EXPECT_NE(saved.error, "");
        EXPECT_EQ(readFile(target.file("kept.otbm")), before);
        EXPECT_EQ(filesIn(target), folderBefore) << "a temporary file was left behind";
    }
}

TEST_F(OtbmTest, AReadOnlyMapFileIsNotReplaced)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write any file";
    }
    Map map;
    const std::string path = folder.file("read-only.otbm");
    writeFile(path, "old");
    // Replaces all permission bits, so even the owner may not write. Renaming a new file over this
    // one would need write permission on the folder alone, which is why the save has to test the
    // file itself.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    const Saved saved = save(map, path, 2);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.error, "Can not open file " + path + " for writing: Permission denied");
    EXPECT_EQ(readFile(path), "old");
}

// 65535 is the largest length that 16 bits can hold; 70000 cut to 16 bits would be stored as 4464,
// and a reader would take the rest of the text for other data.
TEST_F(OtbmTest, ATextTooLongForItsFieldIsRefusedAndLeavesNoFile)
{
    Map map;
    map.getOrCreateTile(5, 5, 7)->addItem(Item::create(SampleMapItem::rock));
    map.getTileAt(5, 5, 7)->items.back()->setText(std::string(70000, 'a'));
    const std::string path = folder.file("long.otbm");
    Saved saved = save(map, path, 2);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.error, "The map cannot be saved: the text of an item at 5:5:7 is longer than 65535 bytes");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(filesIn(folder).empty()) << "a temporary file was left behind";

    // The item's text is made short first, so that the description is the sole reason for the next
    // refusal. 65536 and 65535 test both sides of the limit.
    map.getTileAt(5, 5, 7)->items.back()->setText("short");
    map.setDescription(std::string(65536, 'd'));
    saved = save(map, path, 3);
    EXPECT_EQ(saved.error, "The map cannot be saved: the map description is longer than 65535 bytes");
    map.setDescription(std::string(65535, 'd'));
    EXPECT_TRUE(save(map, path, 3).ok);
}

// The handle is closed before any node is written, so the failure arises in the writing itself and
// not in opening the file. The error is searched for a part, as more text may surround it.
TEST_F(OtbmTest, WritingIntoAClosedHandleIsAFailedSave)
{
    Map map;
    buildSampleMap(map, SampleMapOptions());
    DiskNodeFileWriteHandle file(folder.file("closed.otbm"));
    file.close();
    IOMapOTBM io(MapVersion{2, 20});
    EXPECT_FALSE(io.writeMapNodes(map, file, fileNameOf(folder.file("closed.otbm")), false));
    EXPECT_NE(io.getError().find("Could not write the map file"), std::string::npos) << io.getError();
}

TEST_F(OtbmTest, SavingNeverWritesASideFileOverTheMapOrTheOtherSideFile)
{
    Map map;
    buildSampleMap(map, SampleMapOptions());
    // Both side files end in the map's own file name. The folder in front of the house file's name
    // makes no difference: the save gives both their default names and stores these in the map.
    map.setHouseFilename("../elsewhere/target.otbm");
    map.setSpawnFilename("target.otbm");
    const std::string path = folder.file("target.otbm");
    const Saved saved = save(map, path, 2);
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(map.getHouseFilename(), "target-house.xml");
    EXPECT_EQ(map.getSpawnFilename(), "target-spawn.xml");
    EXPECT_TRUE(std::filesystem::exists(folder.file("target-house.xml")));
    // The length 5 is needed because the literal begins with zero bytes and would otherwise end at
    // once. These bytes show that the map, not XML, is in the file.
    EXPECT_EQ(readFile(path).substr(0, 5), std::string("\0\0\0\0\xFE", 5));
    EXPECT_EQ(load(path)->getError(), "");

    // A house file under the spawn file's default name would share its file.
    map.setHouseFilename("target-spawn.xml");
    // An empty name makes the save choose target-spawn.xml, the name the house file holds, so the
    // house file is the one that moves to its own default.
    map.setSpawnFilename("");
    ASSERT_TRUE(save(map, path, 2).ok);
    EXPECT_EQ(map.getHouseFilename(), "target-house.xml");
    EXPECT_EQ(map.getSpawnFilename(), "target-spawn.xml");
}

TEST_F(OtbmTest, TheSampleClientMapOpensWithTheSampleClientsItemTypes)
{
    SampleMapOptions options = largeSampleMapOptions(3000);
    std::string error;
    const std::string path = folder.file("client-map.otbm");
    ASSERT_TRUE(writeSampleClientMap(path, options, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(folder.file("client-map-house.xml")));
    std::unique_ptr<Map> map = load(path);
    ASSERT_EQ(map->getError(), "");
    // The streamed part runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(map->getWarnings().empty()) << map->getWarnings().front();
    EXPECT_GE(map->getTileCount(), 3000u);
    EXPECT_EQ(map->houses().size(), 2u);
    EXPECT_EQ(map->getVersion(), (MapVersion{2, 20}));
}
