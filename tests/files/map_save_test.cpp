// Saving a map with its side files as the save commands do: names, "~"
// backups, dated copies, the crash-recovery record, and saves that fail or
// stop halfway, after which every old file is where it was or can be put
// back from the record.
#include "otbm_fixture.h"

#include "files/save_map_with_backups.h"
#include "files/save_recovery_record.h"
#include "model/creature.h"
#include "model/house.h"
#include "model/loaded_release.h"
#include "model/spawn.h"
#include "sample/sample_map.h"
#include "support/file_size_limit.h"

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Turns a local wall-clock time into a time_t, so the digits the tests expect in file names, such
// as 2010-08-7-9-5-3, are the ones passed in here whatever time zone the machine is set to.
std::time_t localTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm time{};
    // std::tm counts years from 1900 and months from 0, so August 2010 is stored as year 110 and
    // month 7.
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    // A negative value makes mktime work out daylight saving itself. The 0 left by the initialiser
    // would mean standard time and could shift a summer hour by one.
    time.tm_isdst = -1;
    return std::mktime(&time);
}

// Stands in for the clock of every save in the fixture. Two saves therefore fall in the same
// second, which makes the names of dated copies predictable and lets a test provoke a clash
// between them.
std::time_t fixedTime()
{
    return localTime(2010, 8, 7, 9, 5, 3);
}

// Runs the body in a child process and answers how it ended (waitpid's
// status). The child leaves through _exit with the body's code, so nothing of
// the test process runs twice.
int runInChild(const std::function<int()>& body)
{
    // The child works on its own copy of the map, the options and the error text, so nothing it
    // changes in memory comes back. Only the exit status and the files on disk reach the parent,
    // which is why the bodies report through return codes and not through EXPECT.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Gives each test a sample map, a folder to save into and a second folder for the recovery record.
// Tests change options between saves, and a hook put into afterEachStep stays there until it is
// replaced.
class MapSaveTest : public OtbmTest {
protected:
    void SetUp() override
    {
        OtbmTest::SetUp();
        // The slash must be there because record() appends the file name directly to this string.
        options.recoveryFolder = recovery.path().string() + "/";
        options.clock = fixedTime;
        buildSampleMap(map, SampleMapOptions());
        map.setSideFilesFollowMapName(true);
    }

    // Saves the fixture's map. An empty path is the plain save over the map's own file, any other
    // path is a Save As or a first save. The error and warnings of an earlier save are cleared
    // first, so a test only sees those of this one.
    bool saveTo(const std::string& path)
    {
        error.clear();
        warnings.clear();
        return saveMapWithBackups(map, path, options, error, warnings);
    }
    // Where the recovery record stands while a save is under way. Tests check that it is gone once
    // a save has finished or failed cleanly.
    std::string record() const { return options.recoveryFolder + "saving"; }
    // Takes a snapshot of the save folder, file names with their bytes. Comparing two snapshots
    // catches a changed, missing or left-over file at once.
    std::map<std::string, std::string> castleFiles() const { return readFolder(folder.path()); }

    // The map with side files far larger than the map file, so that a limit
    // of half a side file's size lets the map file through.
    void growSideFiles()
    {
        // SetUp has already filled the map, so it is emptied and built again as small as possible.
        map.clear();
        SampleMapOptions small;
        small.width = 4;
        small.height = 4;
        small.floors = 1;
        small.houses = 0;
        small.spawns = 0;
        small.waypoints = 0;
        buildSampleMap(map, small);
        map.setSideFilesFollowMapName(true);
        // The names alone bring the house file to at least 40 * 2000 = 80000 bytes.
        for (uint32_t id = 1; id <= 40; ++id) {
            auto house = std::make_unique<House>(&map);
            house->id = id;
            house->name = std::string(2000, 'h');
            map.houses().addHouse(std::move(house));
        }
        // The sample map must have a tile here, as the pointer is used without a check.
        Tile* centre = map.getTileAt(100, 100, 7);
        centre->spawn = std::make_unique<Spawn>(12);
        map.addSpawn(centre);
        // Covers 100 - 12 to 100 + 12 both ways, the square of the spawn's radius. That is 25 * 25
        // = 625 creatures, whose 60-letter names add 37500 bytes.
        for (int y = 88; y <= 112; ++y) {
            for (int x = 88; x <= 112; ++x) {
                map.getOrCreateTile(x, y, 7)->creature = std::make_unique<Creature>(std::string(60, 'c'));
            }
        }
    }

    // Kept apart from the save folder so that the record never shows up in castleFiles().
    TempDir recovery;
    MapSaveOptions options;
    Map map;
    std::string error;
    std::vector<std::string> warnings;
};

} // namespace

TEST(BackupDate, MonthHasTwoDigitsTheRestNone)
{
    EXPECT_EQ(backupDate(fixedTime()), "2010-08-7-9-5-3");
    // December also shows that the month, which std::tm counts from 0, is written as 12 and not
    // 11.
    EXPECT_EQ(backupDate(localTime(2010, 12, 25, 18, 30, 45)), "2010-12-25-18-30-45");
}

TEST_F(MapSaveTest, ANewMapTakesItsNameAndSideFilesFollowIt)
{
    map.setChanged();
    std::vector<std::string> recorded;
    // Notes the backup names from the first record it sees. Three empty names still make the
    // vector non-empty, so later steps leave it alone, and clearing the vector before the second
    // save arms the hook again.
    options.afterEachStep = [&] {
        if (fs::exists(record()) && recorded.empty()) {
            const SaveRecoveryRecord found = *readSaveRecoveryRecord(record());
            recorded = {found.map.backup, found.house.backup, found.spawn.backup};
        }
    };
    // A name unlike the target's, so the checks below show that the save itself renamed the map.
    map.setName("Untitled-1.otbm");
    ASSERT_TRUE(saveTo(folder.file("castle.otbm"))) << error;
    EXPECT_EQ(map.getPath(), folder.file("castle.otbm"));
    EXPECT_EQ(map.getName(), "castle.otbm");
    EXPECT_FALSE(map.hasChanged());
    EXPECT_EQ(map.getHouseFilename(), "castle-house.xml");
    EXPECT_EQ(map.getSpawnFilename(), "castle-spawn.xml");
    EXPECT_TRUE(map.sideFilesFollowMapName());
    // Nothing stood there: the record named no backup, and nothing is left
    // beside the new files.
    EXPECT_EQ(recorded, (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(fs::exists(record()));
    const std::set<std::string> expected{"castle.otbm", "castle-house.xml", "castle-spawn.xml"};
    std::set<std::string> names;
    for (const auto& [name, bytes] : castleFiles()) {
        names.insert(name);
    }
    // Comparing the whole set of names would also show a forgotten "~" backup, temporary file or
    // dated copy.
    EXPECT_EQ(names, expected);

    // The plain save writes the same names again; now every old file was
    // recorded as its backup.
    recorded.clear();
    ASSERT_TRUE(saveTo("")) << error;
    // The "~" goes after the whole name, extension included.
    EXPECT_EQ(recorded, (std::vector<std::string>{folder.file("castle.otbm~"), folder.file("castle-house.xml~"),
                                                  folder.file("castle-spawn.xml~")}));
    names.clear();
    for (const auto& [name, bytes] : castleFiles()) {
        names.insert(name);
    }
    // The backups named in the record were only there during the save: the folder again holds just
    // the three files.
    EXPECT_EQ(names, expected);
}

TEST_F(MapSaveTest, DatedCopiesOnlyOfSavesOverTheMapsOwnFile)
{
    options.alwaysMakeBackup = true;
    map.setDescription("first");
    ASSERT_TRUE(saveTo(folder.file("castle.otbm"))) << error;
    const std::map<std::string, std::string> first = castleFiles();
    map.setDescription("second");
    ASSERT_TRUE(saveTo("")) << error;
    const std::map<std::string, std::string> afterSecond = castleFiles();
    // Three current files and three dated copies. The first save found nothing to copy, so only
    // the second one made any.
    EXPECT_EQ(afterSecond.size(), 6u);
    // The date stands between the stem and the extension, and the copy holds the bytes of the save
    // before.
    EXPECT_EQ(afterSecond.at("castle.2010-08-7-9-5-3.otbm"), first.at("castle.otbm"));
    EXPECT_EQ(afterSecond.at("castle-house.2010-08-7-9-5-3.xml"), first.at("castle-house.xml"));
    EXPECT_EQ(afterSecond.at("castle-spawn.2010-08-7-9-5-3.xml"), first.at("castle-spawn.xml"));
    EXPECT_NE(afterSecond.at("castle.otbm"), first.at("castle.otbm"));

    // Save As over a file that stood elsewhere keeps no copy of it.
    TempDir elsewhere;
    writeFile(elsewhere.path() / "other.otbm", "someone else's");
    ASSERT_TRUE(saveTo((elsewhere.path() / "other.otbm").string())) << error;
    // The new map file and its two side files. A fourth file would be a dated copy of the one that
    // was overwritten, which the setting does not ask for when the file was not the map's own.
    EXPECT_EQ(readFolder(elsewhere.path()).size(), 3u);
    EXPECT_EQ(castleFiles(), afterSecond);

    // Without the setting a save over the own file keeps nothing either.
    options.alwaysMakeBackup = false;
    // The map now belongs to other.otbm, so the plain save goes there and the count is taken in
    // that folder.
    ASSERT_TRUE(saveTo("")) << error;
    EXPECT_EQ(readFolder(elsewhere.path()).size(), 3u);
}

TEST_F(MapSaveTest, ALinkedMapFileIsWrittenThroughItsLink)
{
    TempDir real;
    ASSERT_TRUE(saveTo((real.path() / "castle.otbm").string())) << error;
    // The side files get no link: only the map file in the save folder points into the other one.
    fs::create_symlink(real.path() / "castle.otbm", folder.path() / "castle.otbm");
    map.setDescription("through the link");
    ASSERT_TRUE(saveTo(folder.file("castle.otbm"))) << error;
    // Moving a new file onto the link's own name would have replaced the link with a plain file
    // and left the target old.
    EXPECT_TRUE(fs::is_symlink(folder.path() / "castle.otbm"));
    EXPECT_NE(readFile(real.path() / "castle.otbm").find("through the link"), std::string::npos);
    // The map keeps the path the user gave, not the one the link leads to.
    EXPECT_EQ(map.getPath(), folder.file("castle.otbm"));

    // Opening a pipe for writing waits for a reader, so the save has to refuse it by its kind
    // before it tries to write.
    ASSERT_EQ(::mkfifo(folder.file("pipe.otbm").c_str(), 0600), 0);
    EXPECT_FALSE(saveTo(folder.file("pipe.otbm")));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_fifo(folder.path() / "pipe.otbm"));
}

TEST_F(MapSaveTest, AFailedMoveLeavesEveryFileAsItWas)
{
    map.setDescription("old");
    ASSERT_TRUE(saveTo(folder.file("castle.otbm"))) << error;
    // A "~" file from before the save is part of the snapshot, so a failed save must bring that
    // back too and not only the three map files.
    writeFile(folder.path() / "castle.otbm~", "an earlier backup");
    const std::map<std::string, std::string> before = castleFiles();
    const std::string oldPath = map.getPath();

    // Each case takes away the new map file at a later moment, so that its
    // move fails after the side files have moved.
    for (const int failAt : {1, 3, 5}) {
        SCOPED_TRACE(failAt);
        int steps = 0;
        options.afterEachStep = [&] {
            // The count goes up at every call, so the hook acts once per save, at step failAt.
            if (++steps != failAt) {
                return;
            }
            for (const auto& entry : fs::directory_iterator(folder.path())) {
                // rfind from position 0 is a test for a prefix. The dot at its end matters: it
                // matches the new file waiting under a longer name, but neither castle.otbm nor
                // castle.otbm~.
                if (entry.path().filename().string().rfind("castle.otbm.", 0) == 0) {
                    fs::remove(entry.path());
                }
            }
        };
        map.setDescription("new");
        map.setChanged();
        frontEnd->messages.clear();
        // The same file under another spelling. Had the failed save already taken over the path,
        // getPath() would differ from oldPath below.
        EXPECT_FALSE(saveTo(folder.file("elsewhere/../castle.otbm")));
        EXPECT_EQ(castleFiles(), before);
        // The map must still count as unsaved, or the user could close it and lose the edit.
        EXPECT_TRUE(map.hasChanged());
        EXPECT_EQ(map.getPath(), oldPath);
        EXPECT_EQ(map.getName(), "castle.otbm");
        EXPECT_FALSE(fs::exists(record()));
        // One failure gives one message, and that message carries the same error text the caller
        // receives.
        ASSERT_EQ(frontEnd->messages.size(), 1u);
        EXPECT_EQ(frontEnd->messages[0].caption, "Error");
        EXPECT_NE(frontEnd->messages[0].text.find(error), std::string::npos);
    }
}

TEST_F(MapSaveTest, AReadOnlyFolderKeepsTheOldFiles)
{
    map.setDescription("old");
    ASSERT_TRUE(saveTo(folder.file("castle.otbm"))) << error;
    const std::map<std::string, std::string> before = castleFiles();
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    // Anyone may write the recovery record, so a failure to write it is not what this test meets.
    fs::permissions(recovery.path(), fs::perms::all);
    map.setDescription("new");
    map.setChanged();
    const int status = runInChild([&] {
        // The superuser writes anywhere: the save runs as nobody.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            // The group is given up before the user, because a process that is no longer the
            // superuser may not change its group.
            return 2;
        }
        const bool saved = saveTo("");
        // 0 is the expected failure, with the map still marked as changed and a message shown. 1
        // means the save went through, 2 that the user could not be switched, and 3 that it failed
        // without one of those signs.
        return saved ? 1 : (map.hasChanged() && !frontEnd->messages.empty() ? 0 : 3);
    });
    fs::permissions(folder.path(), fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(castleFiles(), before);
    EXPECT_FALSE(fs::exists(record()));
}

TEST_F(MapSaveTest, AFullDiskHalfwayThroughAnyFileKeepsTheOldFiles)
{
    growSideFiles();
    map.setDescription("new");
    // A trial save to measure the three files. It uses the description of the later failing save,
    // so the sizes are close to what that save will write.
    ASSERT_TRUE(saveTo(folder.file("sizes.otbm"))) << error;
    const std::map<std::string, std::string> sizes = castleFiles();
    const std::size_t mapSize = sizes.at("sizes.otbm").size();
    const std::size_t houseSize = sizes.at("sizes-house.xml").size();
    const std::size_t spawnSize = sizes.at("sizes-spawn.xml").size();
    // Half a side file must be more than the whole map file, otherwise the limit would already
    // stop the map file. With a map of 1000 bytes the side file has to exceed 2000.
    ASSERT_LT(mapSize * 2, houseSize);
    ASSERT_LT(mapSize * 2, spawnSize);
    // The measured files go away so that the snapshot below holds only the castle set.
    for (const char* name : {"sizes.otbm", "sizes-house.xml", "sizes-spawn.xml"}) {
        fs::remove(folder.path() / name);
    }

    map.setDescription("old");
    ASSERT_TRUE(saveTo(folder.file("castle.otbm"))) << error;
    const std::map<std::string, std::string> before = castleFiles();
    map.setDescription("new");
    const std::pair<const char*, std::size_t> limits[] = {
        {"the map", mapSize / 2}, {"the house file", houseSize / 2}, {"the spawn file", spawnSize / 2}};
    for (const auto& [what, limit] : limits) {
        SCOPED_TRACE(what);
        // The init-capture makes limit an ordinary variable, since not every compiler lets a
        // lambda capture a structured binding.
        const int status = runInChild([&, limit = limit] {
            // Set inside the child, so the limit ends with it and the parent can go on writing
            // files.
            FileSizeLimit::set(limit);
            return saveTo("") ? 1 : 0;
        });
        // The child has to leave by its own exit. Being killed by a signal at the limit would not
        // count as a save that failed properly.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail";
        EXPECT_EQ(castleFiles(), before);
        EXPECT_FALSE(fs::exists(record()));
    }
}

TEST_F(MapSaveTest, AKillAtAnyStepLeavesOneWholeSetOnceTheRecordIsUsed)
{
    map.setDescription("old");
    ASSERT_TRUE(saveTo(folder.file("castle.otbm"))) << error;
    const std::map<std::string, std::string> before = castleFiles();
    const std::set<std::string> names{"castle.otbm", "castle-house.xml", "castle-spawn.xml"};
    // The three files under their own names.
    auto savedFiles = [&] {
        std::map<std::string, std::string> files;
        for (const std::string& name : names) {
            files[name] = readFile(folder.path() / name);
        }
        return files;
    };
    // What one stop left once its record was used.
    struct Stop {
        int step;
        // What the record said when it was taken: whether the new set already stood complete. It
        // decides which set the recovery has to leave.
        bool complete;
        std::map<std::string, std::string> files;
        // The contents of the copies, not their paths, because the folder is emptied before the
        // next try.
        std::vector<std::string> keptCopies;
    };
    std::vector<Stop> recoveredStops;
    map.setDescription("new");
    // Filled by the last child, the only one that finishes. The stops are therefore collected
    // first and judged after the loop.
    std::map<std::string, std::string> after;
    int stopsTried = 0;
    // Has no upper bound: it ends with the first child that runs out of steps before it reaches
    // stopAt.
    for (int stopAt = 1;; ++stopAt) {
        SCOPED_TRACE(stopAt);
        const int status = runInChild([&] {
            int steps = 0;
            options.afterEachStep = [&] {
                // SIGKILL cannot be caught, so no destructor or clean-up code runs and the disk
                // stays just as the step left it.
                if (++steps == stopAt) {
                    ::raise(SIGKILL);
                }
            };
            return saveTo("") ? 0 : 1;
        });
        if (WIFEXITED(status)) {
            // Past the last step: the save ran through.
            EXPECT_EQ(WEXITSTATUS(status), 0);
            // Every child saves the same map with the same clock, so these bytes also serve as the
            // new files of the runs that were stopped.
            after = savedFiles();
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status));
        ++stopsTried;
        // There is a record only between the step that writes it and the step that removes it.
        // Stops outside that span take the other branch, where the files must already be right
        // without any recovery.
        if (std::optional<SaveRecoveryRecord> found = takeSaveRecoveryRecord(record())) {
            // The word passed here becomes part of the names of the copies it keeps, which the
            // check for ".recovered." relies on.
            const SaveRecovery recovered = recoverInterruptedSave(*found, "recovered");
            EXPECT_EQ(recovered.mapFile, folder.file("castle.otbm"));
            EXPECT_TRUE(recovered.warnings.empty());
            EXPECT_FALSE(fs::exists(record()));
            Stop stop{stopAt, found->complete, savedFiles(), {}};
            for (const std::string& copy : recovered.keptCopies) {
                stop.keptCopies.push_back(readFile(copy));
            }
            recoveredStops.push_back(stop);
            // No backup and no temporary file is left beside them.
            for (const auto& [name, bytes] : castleFiles()) {
                EXPECT_TRUE(names.count(name) != 0 || name.find(".recovered.") != std::string::npos) << name;
            }
        } else {
            const std::map<std::string, std::string> files = savedFiles();
            // Without a record nobody can repair the folder, so it must hold the untouched old
            // files or a map file with the new description in it.
            EXPECT_TRUE(files == before || files.at("castle.otbm").find("new") != std::string::npos)
                << "neither the old files nor the new ones";
        }
        // Back to the old files for the next try.
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            fs::remove(entry.path());
        }
        for (const auto& [name, bytes] : before) {
            writeFile(folder.path() / name, bytes);
        }
    }
    // Written, recorded, three backups and three moves, marked complete,
    // backups settled, record gone.
    EXPECT_EQ(stopsTried, 11);
    // If old and new bytes were equal, the comparisons below could not tell the two sets apart.
    EXPECT_NE(after.at("castle.otbm"), before.at("castle.otbm"));
    std::set<std::string> newBytes;
    for (const auto& [name, bytes] : after) {
        newBytes.insert(bytes);
    }
    // Without this the loop below would pass even if no stop had left a record.
    ASSERT_FALSE(recoveredStops.empty());
    for (const Stop& stop : recoveredStops) {
        SCOPED_TRACE(stop.step);
        // Before the new set was complete the old one is kept whole, and
        // whatever of the new one was written is kept as dated copies;
        // afterwards the new set stands and nothing else is left.
        EXPECT_EQ(stop.files, stop.complete ? after : before);
        // All three new files are kept even when some had already been moved to their final names
        // at the moment of the stop.
        EXPECT_EQ(stop.keptCopies.size(), stop.complete ? 0u : 3u);
        for (const std::string& copy : stop.keptCopies) {
            // Compares by content, so neither the order nor the names of the copies matter.
            EXPECT_EQ(newBytes.count(copy), 1u);
        }
    }
}

TEST_F(MapSaveTest, BackupsComeBackUnderTheirOwnNamesWhateverTheExtension)
{
    map.setDescription("old");
    ASSERT_TRUE(saveTo(folder.file("castle.bin"))) << error;
    const std::map<std::string, std::string> before = castleFiles();
    map.setDescription("new");
    // Stopped after the map file became its backup, before the new one moved.
    const int status = runInChild([&] {
        int steps = 0;
        options.afterEachStep = [&] {
            // At this step the map has no file under its own name, as the check after the child
            // confirms, so the recovery must bring it back from the backup.
            if (++steps == 7) {
                ::raise(SIGKILL);
            }
        };
        return saveTo("") ? 0 : 1;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_FALSE(fs::exists(folder.path() / "castle.bin"));
    const std::optional<SaveRecoveryRecord> found = takeSaveRecoveryRecord(record());
    ASSERT_TRUE(found);
    // The record holds the full backup path, so the old name can be restored without assuming that
    // it ends in .otbm.
    EXPECT_EQ(found->map.backup, folder.file("castle.bin~"));
    EXPECT_EQ(recoverInterruptedSave(*found, "recovered").mapFile, folder.file("castle.bin"));
    std::map<std::string, std::string> restored = castleFiles();
    // What the stopped save had written is kept beside them.
    std::erase_if(restored, [](const auto& file) {
        return file.first.find(".bin.") != std::string::npos || file.first.find(".recovered.") != std::string::npos;
    });
    EXPECT_EQ(restored, before);
}

TEST_F(MapSaveTest, ARecordThatCannotBeWrittenIsToldAndTheSaveGoesOn)
{
    // A plain file where the folder should be makes the record impossible to create even for the
    // superuser, which taking away permissions would not.
    writeFile(recovery.path() / "not-a-folder", "");
    options.recoveryFolder = (recovery.path() / "not-a-folder").string() + "/";
    ASSERT_TRUE(saveTo(folder.file("castle.otbm"))) << error;
    ASSERT_EQ(frontEnd->messages.size(), 1u);
    EXPECT_EQ(frontEnd->messages[0].caption, "Warning");
    EXPECT_NE(frontEnd->messages[0].text.find("crash-recovery file could not be written"), std::string::npos);
    EXPECT_EQ(castleFiles().size(), 3u);
}

TEST_F(MapSaveTest, AReleaseWithoutHouseFilesLeavesTheHouseFileAlone)
{
    writeFile(folder.path() / "castle-house.xml", "the user's houses");
    setLoadedClientReleaseId(1);
    ASSERT_TRUE(saveTo(folder.file("castle.otbm"))) << error;
    // The second save is over the map's own file, where an existing house file would otherwise be
    // backed up and replaced.
    ASSERT_TRUE(saveTo("")) << error;
    EXPECT_EQ(readFile(folder.path() / "castle-house.xml"), "the user's houses");
    // The map, the spawn file and the user's own house file, with no backup of it left over.
    EXPECT_EQ(castleFiles().size(), 3u);
}

TEST_F(MapSaveTest, SaveAsInTheSameFolderLeavesTheOriginalsBytes)
{
    ASSERT_TRUE(saveTo(folder.file("world.otbm"))) << error;
    const std::map<std::string, std::string> originals = castleFiles();
    // Loaded back, the map names its side files as the file does.
    std::unique_ptr<Map> loaded = load(folder.file("world.otbm"));
    // The loaded map carries world-house.xml and world-spawn.xml as fixed names. Unless Save As
    // changes them, copy.otbm would be saved over the side files of world.otbm.
    ASSERT_FALSE(loaded->sideFilesFollowMapName());
    loaded->setDescription("edited");
    ASSERT_TRUE(saveMapWithBackups(*loaded, folder.file("copy.otbm"), options, error, warnings)) << error;

    std::map<std::string, std::string> files = castleFiles();
    for (const auto& [name, bytes] : originals) {
        EXPECT_EQ(files.at(name), bytes) << name;
    }
    EXPECT_EQ(loaded->getHouseFilename(), "copy-house.xml");
    EXPECT_EQ(loaded->getSpawnFilename(), "copy-spawn.xml");
    // Two complete sets of three files, side by side.
    EXPECT_EQ(files.size(), 6u);
}

TEST_F(MapSaveTest, ASideFileAnotherMapNamesIsOnlyWrittenWhenTheUserAgrees)
{
    ASSERT_TRUE(saveTo(folder.file("other.otbm"))) << error;
    const std::string otherHouses = readFile(folder.path() / "other-house.xml");
    map.setHouseFilename("other-house.xml");
    map.setSpawnFilename("castle-spawn.xml");
    // Makes this map's house file differ from the other map's, so that an overwrite shows in the
    // bytes.
    map.houses().begin()->second->name = "castle's own";
    // No comes first, while the other map's file still has its old bytes to be checked. Yes then
    // overwrites it.
    for (const int answer : {DIALOG_NO, DIALOG_YES}) {
        SCOPED_TRACE(answer);
        frontEnd->messages.clear();
        frontEnd->messageAnswers.push_back(answer);
        // The plain save of a map whose own file names the other map's house file.
        map.setPath(folder.file("castle.otbm"));
        EXPECT_EQ(saveTo(folder.file("castle.otbm")), answer == DIALOG_YES);
        ASSERT_FALSE(frontEnd->messages.empty());
        EXPECT_EQ(frontEnd->messages[0].style, DIALOG_STYLE_YES_NO);
        EXPECT_NE(frontEnd->messages[0].text.find(folder.file("other-house.xml")), std::string::npos);
        // Compares two truths: the file is unchanged exactly when the answer was No.
        EXPECT_EQ(readFile(folder.path() / "other-house.xml") == otherHouses, answer == DIALOG_NO);
    }
}

TEST_F(MapSaveTest, DatedCopiesOfOneSecondNeverReplaceEachOther)
{
    options.alwaysMakeBackup = true;
    std::vector<std::string> versions;
    // The first save finds nothing to copy, the second copies the first version and the third
    // copies the second.
    for (const char* description : {"first", "second", "third"}) {
        map.setDescription(description);
        ASSERT_TRUE(saveTo(folder.file("castle.otbm"))) << error;
        versions.push_back(readFile(folder.path() / "castle.otbm"));
    }
    const std::map<std::string, std::string> files = castleFiles();
    EXPECT_EQ(files.at("castle.2010-08-7-9-5-3.otbm"), versions[0]);
    // The clock has not moved, so the plain dated name is taken and the next copy gets "-2" after
    // the date.
    EXPECT_EQ(files.at("castle.2010-08-7-9-5-3-2.otbm"), versions[1]);
    EXPECT_EQ(files.at("castle.otbm"), versions[2]);
    EXPECT_TRUE(files.count("castle-house.2010-08-7-9-5-3-2.xml"));
    EXPECT_TRUE(files.count("castle-spawn.2010-08-7-9-5-3-2.xml"));
    // Three current files and two dated sets of three: 3 + 2 * 3 = 9.
    EXPECT_EQ(files.size(), 9u);
}

TEST_F(MapSaveTest, AFileReadInPartIsKeptByTheFirstSaveOverIt)
{
    // Each case damages one file of a saved map so that its load stops early.
    const std::pair<const char*, std::function<std::string(const std::string&)>> damages[] = {
        {"castle-house.xml",
         [](const std::string& bytes) {
             std::string damaged = bytes;
             // Adding the 6 characters of name=" puts the position just behind the opening quote.
             // The bare "&" inserted there is not well-formed XML, so the parser gives up at the
             // first name.
             const std::size_t name = damaged.find("name=\"") + 6;
             damaged.insert(name, "Smith & Sons ");
             return damaged;
         }},
        {"castle-spawn.xml", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"castle.otbm", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            fs::remove(entry.path());
        }
        // The fixture's map is never damaged itself, so each case begins with a whole set in an
        // emptied folder.
        ASSERT_TRUE(saveTo(folder.file("castle.otbm"))) << error;
        const std::string damaged = damage(readFile(folder.path() / name));
        writeFile(folder.path() / name, damaged);

        std::unique_ptr<Map> loaded = load(folder.file("castle.otbm"));
        EXPECT_TRUE(hasWarningContaining(loaded->getWarnings(), "read only in part")) << name;
        frontEnd->messages.clear();
        // This save would replace the only copy of what could not be read, so the damaged file has
        // to be set aside even though alwaysMakeBackup is not switched on.
        ASSERT_TRUE(saveMapWithBackups(*loaded, "", options, error, warnings)) << error;
        ASSERT_EQ(frontEnd->messages.size(), 1u);
        // For castle-house.xml this gives castle-house.2010-08-7-9-5-3.xml.
        const std::string copy = fs::path(name).stem().string() + ".2010-08-7-9-5-3" + fs::path(name).extension().string();
        EXPECT_NE(frontEnd->messages[0].text.find(folder.file(copy)), std::string::npos) << frontEnd->messages[0].text;
        EXPECT_EQ(readFile(folder.path() / copy), damaged);

        // Later saves keep the copy and make no other.
        frontEnd->messages.clear();
        // The first save wrote whole files, so there is nothing more to rescue and no message to
        // show.
        ASSERT_TRUE(saveMapWithBackups(*loaded, "", options, error, warnings)) << error;
        EXPECT_TRUE(frontEnd->messages.empty());
        EXPECT_EQ(readFile(folder.path() / copy), damaged);
        // The three files and the one copy of the damaged file.
        EXPECT_EQ(castleFiles().size(), 4u);
    }
}

TEST_F(MapSaveTest, ASideFileLinkedOutOfTheFolderIsOnlyWrittenThroughWhenTheUserAgrees)
{
    ASSERT_TRUE(saveTo(folder.file("castle.otbm"))) << error;
    TempDir outside;
    writeFile(outside.path() / "elsewhere.xml", "not the map's");
    fs::remove(folder.path() / "castle-spawn.xml");
    fs::create_symlink(outside.path() / "elsewhere.xml", folder.path() / "castle-spawn.xml");
    for (const int answer : {DIALOG_NO, DIALOG_YES}) {
        SCOPED_TRACE(answer);
        frontEnd->messages.clear();
        frontEnd->messageAnswers.push_back(answer);
        // No gives up the whole save, not just the spawn file.
        EXPECT_EQ(saveTo(""), answer == DIALOG_YES);
        ASSERT_FALSE(frontEnd->messages.empty());
        EXPECT_EQ(frontEnd->messages[0].style, DIALOG_STYLE_YES_NO);
        EXPECT_NE(frontEnd->messages[0].text.find("elsewhere.xml"), std::string::npos);
        EXPECT_EQ(readFile(outside.path() / "elsewhere.xml") == "not the map's", answer == DIALOG_NO);
        // Holds for both answers: after Yes the new bytes are in the linked file, and the link
        // itself has not been replaced.
        EXPECT_TRUE(fs::is_symlink(folder.path() / "castle-spawn.xml"));
    }
}
