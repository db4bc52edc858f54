// The crash-recovery offer of start-up.
#include "model/program_folders.h"
#include "shell/core/crash_recovery.h"

#include "support/file_contents.h"
#include "support/scoped_environment.h"
#include "support/scoped_settings.h"
#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;

// Fixture where only the "~" backups of one map exist, with no file under the plain names. Each
// backup holds "old " and its own name, so a test can tell from the bytes which backup a restored
// file came from.
class CrashRecovery : public ::testing::Test {
protected:
    CrashRecovery()
    {
        for (const char* name : {"castle.otbm~", "castle-house.xml~", "castle-spawn.xml~"}) {
            writeFile(maps_.file(name), std::string("old ") + name);
        }
    }

    // Replaces any earlier record with the text as it stands. The stream is a temporary that
    // closes at the end of the statement, so the bytes are on disk before offerCrashRecovery looks
    // for them.
    void plantRecord(const std::string& text)
    {
        std::ofstream(recordFile()) << text;
    }

    std::string recordFile() const { return getLocalDataDirectory() + "saving"; }

    // One path per line with the map first, since its name without the "~" is what a recovery
    // returns to be opened.
    std::string fullRecord() const
    {
        return maps_.file("castle.otbm~") + "\n" + maps_.file("castle-house.xml~") + "\n" +
               maps_.file("castle-spawn.xml~") + "\n";
    }

    ScopedUserFolders folders_;
    ScopedDefaultSettings settings_;
    ScopedScriptedFrontEnd frontEnd_;
    TempDir maps_;
};

} // namespace

TEST_F(CrashRecovery, NoRecordAsksNothing)
{
    EXPECT_EQ(offerCrashRecovery(workbench().frontEnd()), "");
    EXPECT_TRUE(frontEnd_->messages.empty());
}

TEST_F(CrashRecovery, YesPutsTheBackupsBackAndOpensTheMap)
{
    plantRecord(fullRecord());
    frontEnd_->messageAnswers.push_back(DIALOG_YES);
    EXPECT_EQ(offerCrashRecovery(workbench().frontEnd()), maps_.file("castle.otbm"));
    ASSERT_EQ(frontEnd_->messages.size(), 1u);
    EXPECT_EQ(frontEnd_->messages[0].caption, "Editor Crashed");
    EXPECT_EQ(frontEnd_->messages[0].text,
              "IMPORTANT! THE EDITOR CRASHED WHILE SAVING!\n\nDo you want to recover the lost map? (it will be "
              "opened immedietely):\n" +
                  fullRecord());
    EXPECT_EQ(readFile(maps_.file("castle.otbm")), "old castle.otbm~");
    EXPECT_EQ(readFile(maps_.file("castle-house.xml")), "old castle-house.xml~");
    EXPECT_EQ(readFile(maps_.file("castle-spawn.xml")), "old castle-spawn.xml~");
    EXPECT_FALSE(fs::exists(recordFile()));
}

TEST_F(CrashRecovery, NoSetsTheBackupsAsideWhereTheNextSaveCannotOverwriteThem)
{
    plantRecord(fullRecord());
    frontEnd_->messageAnswers.push_back(DIALOG_NO);
    EXPECT_EQ(offerCrashRecovery(workbench().frontEnd()), "");
    EXPECT_FALSE(fs::exists(recordFile()));
    // The count of 3 shows that no backup was deleted on the way. rfind with position 0 matches
    // only at the start of the name.
    int dated = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(maps_.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find('~'), std::string::npos) << name;
        EXPECT_EQ(name.rfind("castle", 0), 0u) << name;
        ++dated;
    }
    EXPECT_EQ(dated, 3);
}

TEST_F(CrashRecovery, DatedNamesAreThoseOfTheSavesDatedCopies)
{
    // tm_year counts from 1900 and tm_mon from 0, so 110 and 7 give August 2010. tm_isdst of -1
    // leaves daylight saving to mktime, which keeps the hour at 9 in local time. In the expected
    // name only the month is padded to two digits.
    std::tm august {};
    august.tm_year = 110;
    august.tm_mon = 7;
    august.tm_mday = 7;
    august.tm_hour = 9;
    august.tm_min = 5;
    august.tm_sec = 3;
    august.tm_isdst = -1;
    const std::time_t when = std::mktime(&august);
    EXPECT_EQ(datedBackupName("/maps/castle.otbm~", when), "/maps/castle.2010-08-7-9-5-3.otbm");
    EXPECT_EQ(datedBackupName("/maps/castle-house.xml~", when), "/maps/castle-house.2010-08-7-9-5-3.xml");
}

TEST_F(CrashRecovery, OnlyLinesNamingBackupsCount)
{
    // A record whose first line names no "~" backup is dropped unasked.
    plantRecord("/etc/passwd\n" + maps_.file("castle-house.xml~") + "\n\n");
    // The second line does name a backup, but the first decides whether a question is asked at
    // all.
    EXPECT_EQ(offerCrashRecovery(workbench().frontEnd()), "");
    EXPECT_TRUE(frontEnd_->messages.empty());
    EXPECT_FALSE(fs::exists(recordFile()));

    // Other lines that name no backup are left out of the restore.
    plantRecord(maps_.file("castle.otbm~") + "\n" + maps_.file("castle-house.xml") + "\n\n");
    frontEnd_->messageAnswers.push_back(DIALOG_YES);
    EXPECT_EQ(offerCrashRecovery(workbench().frontEnd()), maps_.file("castle.otbm"));
    // The record named the house file without its "~", so its backup stays where it was and no
    // file appears under the plain name.
    EXPECT_TRUE(fs::exists(maps_.file("castle-house.xml~")));
    EXPECT_FALSE(fs::exists(maps_.file("castle-house.xml")));
}

// A record dropped before the answer would be lost if the editor stopped with the question still
// open.
TEST_F(CrashRecovery, TheRecordStaysUntilTheQuestionIsAnswered)
{
    plantRecord(fullRecord());
    bool recordWhileAsking = false;
    // The scripted front end answers at once; check the file from inside the question.
    class Asking : public ScriptedFrontEnd {
    public:
        explicit Asking(std::string file, bool& seen) : file_(std::move(file)), seen_(seen) {}
        int showMessage(const std::string& caption, const std::string& message, long style) override
        {
            seen_ = fs::exists(file_);
            return ScriptedFrontEnd::showMessage(caption, message, style);
        }

    private:
        std::string file_;
        bool& seen_;
    };
    // setFrontEnd hands back the front end it replaces. That one is put back before the test ends,
    // which also drops Asking while the bool it refers to still exists.
    auto previous = workbench().frontEnd().setFrontEnd(std::make_unique<Asking>(recordFile(), recordWhileAsking));
    offerCrashRecovery(workbench().frontEnd());
    workbench().frontEnd().setFrontEnd(std::move(previous));
    EXPECT_TRUE(recordWhileAsking);
    EXPECT_FALSE(fs::exists(recordFile()));
}

namespace {

// A folder as a save of the set "A" over itself left it when it stopped, the
// record written as the save writes it. The new set "B" is written under
// temporary names until each file moves.
class StoppedSave : public ::testing::Test {
protected:
    // Files move in the order spawn, house, map. At spawnMoved one file is in place; at
    // mapBackedUp spawn and house are, and the map has only its backup; at complete all three are.
    enum class Stage { recorded, spawnMoved, mapBackedUp, complete };

    void stopAt(Stage stage, const std::string& folderName = "maps")
    {
        folder_ = maps_.path() / folderName;
        fs::create_directories(folder_);
        SaveRecoveryRecord record;
        record.complete = stage == Stage::complete;
        const std::pair<RecordedFile*, const char*> files[] = {
            {&record.spawn, "castle-spawn.xml"}, {&record.house, "castle-house.xml"}, {&record.map, "castle.otbm"}};
        // Number of files already under their final names: 0, 1, 3 or, for mapBackedUp, 2. The
        // loop counts it down, so the first files in the list are the moved ones.
        int moved = stage == Stage::recorded ? 0 : stage == Stage::spawnMoved ? 1 : stage == Stage::complete ? 3 : 2;
        for (const auto& [file, name] : files) {
            file->target = (folder_ / name).string();
            file->backup = file->target + "~";
            file->staged = file->target + ".Xy12Zq";
            // At mapBackedUp the map comes last with moved at 0: its old bytes go to castle.otbm~,
            // its new ones stay in the staged file, and nothing is named castle.otbm. Spawn and
            // house have both a backup with "A" and a target with "B".
            const bool backedUp = moved > 0 || (stage == Stage::mapBackedUp && file == &record.map);
            writeFile(backedUp ? file->backup : file->target, std::string("A ") + name);
            if (moved-- > 0) {
                writeFile(file->target, std::string("B ") + name);
            } else {
                writeFile(file->staged, std::string("B ") + name);
            }
        }
        std::string error;
        ASSERT_TRUE(writeSaveRecoveryRecord(recordFile(), record, error)) << error;
    }

    std::string recordFile() const { return getLocalDataDirectory() + "saving"; }

    // Every file of the folder with its bytes.
    std::map<std::string, std::string> files() const
    {
        std::map<std::string, std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            found[entry.path().filename().string()] = readFile(entry.path());
        }
        return found;
    }

    // The set under the map's names, and the bytes of every other file.
    void expectSet(char set, const std::string& otherSet) const
    {
        // Once the three live names are erased, the rest should be the dated copies. Their first
        // bytes are the set letters, so three kept files of the new set read "BBB" and an empty
        // string means nothing else is left.
        std::map<std::string, std::string> rest = files();
        for (const char* name : {"castle.otbm", "castle-house.xml", "castle-spawn.xml"}) {
            ASSERT_TRUE(rest.count(name)) << name;
            EXPECT_EQ(rest[name], std::string(1, set) + " " + name);
            rest.erase(name);
        }
        std::string others;
        for (const auto& [name, bytes] : rest) {
            EXPECT_EQ(name.find('~'), std::string::npos) << name;
            EXPECT_EQ(name.find("Xy12Zq"), std::string::npos) << name;
            others += bytes.substr(0, 1);
        }
        EXPECT_EQ(others, otherSet);
    }

    ScopedUserFolders folders_;
    ScopedDefaultSettings settings_;
    ScopedScriptedFrontEnd frontEnd_;
    TempDir maps_;
    // Set by stopAt, so files() and expectSet() need a call to it first.
    fs::path folder_;
};

} // namespace

TEST_F(StoppedSave, EitherAnswerLeavesTheOldSetWholeAndKeepsTheNewOneAsDatedCopies)
{
    for (const Stage stage : {Stage::recorded, Stage::spawnMoved, Stage::mapBackedUp}) {
        for (const int answer : {DIALOG_NO, DIALOG_YES}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(stage)) + " " + std::to_string(answer));
            // Each of the six rounds starts with an empty folder and no messages, because dated
            // copies from the round before would be counted by expectSet.
            fs::remove_all(maps_.path() / "maps");
            frontEnd_->messages.clear();
            stopAt(stage);
            frontEnd_->messageAnswers.push_back(answer);
            EXPECT_EQ(offerCrashRecovery(workbench().frontEnd()), answer == DIALOG_YES ? (folder_ / "castle.otbm").string() : "");
            expectSet('A', "BBB");
            EXPECT_FALSE(fs::exists(recordFile()));
            // The question, then where the files are.
            ASSERT_EQ(frontEnd_->messages.size(), 2u);
            const std::string& told = frontEnd_->messages[1].text;
            // Both sets are listed, so the second message must name six files.
            for (const auto& [name, bytes] : files()) {
                EXPECT_NE(told.find((folder_ / name).string()), std::string::npos) << name << "\n" << told;
            }
        }
    }
}

TEST_F(StoppedSave, ASaveStoppedAfterItsNewSetWasCompleteIsNoCrash)
{
    // Here the "A" backups are still on disk beside the new set; the start-up check removes them
    // along with the record, without asking.
    stopAt(Stage::complete);
    EXPECT_EQ(offerCrashRecovery(workbench().frontEnd()), "");
    EXPECT_TRUE(frontEnd_->messages.empty());
    expectSet('B', "");
    EXPECT_FALSE(fs::exists(recordFile()));
}

TEST_F(StoppedSave, ARecordHoldsAFolderNameWithANewline)
{
    // The path would fall apart if the record were split at line ends, so this checks that what
    // writeSaveRecoveryRecord stores comes back whole.
    stopAt(Stage::spawnMoved, "two\nlines");
    frontEnd_->messageAnswers.push_back(DIALOG_YES);
    EXPECT_EQ(offerCrashRecovery(workbench().frontEnd()), (folder_ / "castle.otbm").string());
    ASSERT_FALSE(frontEnd_->messages.empty());
    EXPECT_EQ(frontEnd_->messages[0].caption, "Editor Crashed");
    expectSet('A', "BBB");
}

TEST_F(StoppedSave, TheTemporaryFilesOfTheRecordsOwnWritesAreRemoved)
{
    stopAt(Stage::complete);
    // Both names begin with that of the record, but only the one ending in six mixed letters and
    // digits, as the staged files do, is removed.
    const std::string leftover = getLocalDataDirectory() + "saving.Ab3dE9";
    const std::string unrelated = getLocalDataDirectory() + "saving.notes";
    writeFile(leftover, "half a record");
    writeFile(unrelated, "the user's");
    offerCrashRecovery(workbench().frontEnd());
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(unrelated));
}
