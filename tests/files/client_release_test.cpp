/*
 * Exercises the table of client releases: its built-in entries, the signature pairs that a
 * clients.xml adds to them, and the client folders kept in the settings. Most tests write a
 * clients.xml into a temporary folder, load the table from it, look a release up by id or name and
 * then check its paths, signatures or client files. The settings, the table and the loaded release
 * id are global state, so the fixture resets the settings and the id around each test, and a test
 * has to load the table before it looks a release up. Messages to the user are caught by a
 * scripted front end, which also supplies the answers to folder questions.
 */
#include "model/loaded_release.h"
#include "files/client_release_table.h"
#include "model/program_folders.h"
#include "model/settings.h"
#include "sample/sample_client.h"
#include "support/file_contents.h"
#include "support/recording_reporter.h"
#include "support/scoped_environment.h"
#include "support/scripted_front_end.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Expected when no searched folder holds a clients.xml. The built-in releases remain in the table
// in that case.
const char* const missingMessage =
    "Could not load clients.xml, editor will NOT be able to load any client data files.";
// Expected as the whole text when the root element is wrong. For XML that cannot be parsed, a line
// break, the file's path and the parser's reason follow it.
const char* const syntaxMessage =
    "Could not load clients.xml (syntax error), editor will NOT be able to load any client data files.";

void writeBytes(const std::filesystem::path& file, std::initializer_list<uint8_t> bytes)
{
    writeFile(file, std::vector<uint8_t>(bytes));
}

// A file that starts with a little-endian value and has a byte more.
void writeSignatureFile(const std::filesystem::path& file, uint32_t signature)
{
    // The casts keep the low eight bits of each shifted value, so 0x12345678 is written as 78 56
    // 34 12, followed by the extra 2A.
    writeBytes(file, {uint8_t(signature), uint8_t(signature >> 8), uint8_t(signature >> 16), uint8_t(signature >> 24),
                      0x2A});
}

// The id has to be one the table holds: findById gives null for others, such as 2, and the result
// is used here without a check.
std::vector<ClientRelease::Signature> signaturesOf(int id)
{
    return ClientReleaseTable::findById(id)->getSignatures();
}

class ClientReleaseTest : public ::testing::Test {
protected:
    // Both folders are created without a clients.xml, so a test that loads before writing one
    // meets the missing-file case.
    void SetUp() override
    {
        settings().reset();
        setLoadedClientReleaseId(0);
        std::filesystem::create_directories(xmlFolder());
        std::filesystem::create_directories(otherFolder());
    }
    // The settings and the loaded id outlive the fixture, so they are cleared again for whatever
    // test runs next in the same process.
    void TearDown() override
    {
        settings().reset();
        setLoadedClientReleaseId(0);
    }

    std::filesystem::path xmlFolder() const { return home_.path() / "first"; }
    std::filesystem::path otherFolder() const { return home_.path() / "second"; }
    // Writes to the first folder searched, so this text wins over a clients.xml in the second. A
    // further call in the same test overwrites the file and loads the table again.
    void loadClientsXml(const std::string& text)
    {
        writeFile(xmlFolder() / "clients.xml", text);
        ClientReleaseTable::load({xmlFolder().string(), otherFolder().string()});
    }
    // A client folder whose files start with these signatures.
    std::string clientFolder(const std::string& name, uint32_t dat, uint32_t spr)
    {
        const std::filesystem::path folder = home_.path() / name;
        std::filesystem::create_directories(folder);
        writeSignatureFile(folder / "Tibia.dat", dat);
        writeSignatureFile(folder / "Tibia.spr", spr);
        // The slash at the end is needed because setClientPath drops what follows the last
        // separator. Without it the path would shrink to the parent folder.
        return folder.string() + "/";
    }

    // Records the messages of loads that are given no reporter of their own, and plays back the
    // queued directoryAnswers when a folder is asked for.
    ScopedScriptedFrontEnd frontEnd_;
    TempDir home_;

private:
    // Has to stay below home_, because members are initialised in the order of their declaration
    // and this one reads home_.path(). It keeps the per-user folder inside the temporary
    // directory.
    ScopedEnvironmentVariable dataHome_{"XDG_DATA_HOME", home_.path().string()};
};

} // namespace

TEST_F(ClientReleaseTest, HoldsTheElevenBuiltInReleasesWithTheirFolders)
{
    // Set before the load that builds the table. Releases 16 and 17 share this slot, so both are
    // expected to report the folder.
    settings().setString(SettingId::TIBIA_DATA_DIR_854, "/games/tibia854/");
    const std::string data = home_.file("data") + "/";
    std::filesystem::create_directories(data);
    settings().setString(SettingId::DATA_DIRECTORY, data);
    loadClientsXml("<clients/>");
    // The ids have gaps, and the comparison below includes the order, so releases() must go
    // through them by ascending id.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "7.40"}, {3, "7.60"}, {7, "8.00"}, {8, "8.10"}, {10, "8.20 - 8.31"}, {12, "8.40"},
        {15, "8.50"}, {16, "8.54 (bad)"}, {17, "8.54"}, {19, "8.60 (old)"}, {20, "8.60"}};
    std::vector<std::pair<int, std::string>> found;
    for (const auto& [id, release] : ClientReleaseTable::releases()) {
        found.emplace_back(id, release.getName());
        // An empty clients element adds no pairs, which shows that the built-in entries start
        // without signatures.
        EXPECT_TRUE(release.getSignatures().empty());
    }
    EXPECT_EQ(found, expected);
    EXPECT_EQ(ClientReleaseTable::findById(16)->getClientPath(), "/games/tibia854/");
    EXPECT_EQ(ClientReleaseTable::findById(17)->getClientPath(), "/games/tibia854/");
    // The data folder belongs to a version family and not to a single release: 17 gets 854/, and
    // 19, the old 8.60, gets 860/.
    EXPECT_EQ(ClientReleaseTable::findById(17)->getDataPath(), data + "854/");
    EXPECT_EQ(ClientReleaseTable::findById(19)->getDataPath(), data + "860/");
    EXPECT_EQ(ClientReleaseTable::findById(1)->getClientPath(), "");
    EXPECT_EQ(ClientReleaseTable::findById(0), nullptr);
    EXPECT_EQ(ClientReleaseTable::findById(2), nullptr);
    EXPECT_TRUE(frontEnd_->messages.empty());
}

// Guards against prefix matching and trimming. "8.6" is the start of "8.60" and "8.54 " differs
// from a real name by one space, yet both must give null.
TEST_F(ClientReleaseTest, NamesMatchExactly)
{
    loadClientsXml("<clients/>");
    EXPECT_EQ(ClientReleaseTable::findByName("8.54")->getId(), 17);
    EXPECT_EQ(ClientReleaseTable::findByName("8.54 (bad)")->getId(), 16);
    EXPECT_EQ(ClientReleaseTable::findByName("8.20 - 8.31")->getId(), 10);
    EXPECT_EQ(ClientReleaseTable::findByName("8.54 "), nullptr);
    EXPECT_EQ(ClientReleaseTable::findByName("8.6"), nullptr);
    EXPECT_EQ(ClientReleaseTable::findByName(""), nullptr);
}

// Two client elements name 8.60, and the pairs of the second go after those of the first. Elements
// called note or other are passed over even though their attributes look right.
TEST_F(ClientReleaseTest, AppendsEveryPairInFileOrder)
{
    loadClientsXml(R"(<?xml version="1.0"?>
<clients>
  <client version="8.60"><data dat="4C2C7993" spr="4C220594"/><data dat="0x10" spr="20"/></client>
  <note version="7.40"><data dat="1" spr="1"/></note>
  <client version="7.40"><data dat="A" spr="B"/><other dat="5" spr="5"/></client>
  <client version="8.60"><data dat="ff" spr="1ffffffff"/></client>
</clients>)");
    // Values are hexadecimal with or without 0x, so "20" is 32. "1ffffffff" needs 33 bits and must
    // come out as 0xFFFFFFFF, which both clamping and dropping the top bit would give.
    EXPECT_EQ(signaturesOf(20), (std::vector<ClientRelease::Signature>{
                                    {0x4C2C7993, 0x4C220594}, {0x10, 0x20}, {0xFF, 0xFFFFFFFF}}));
    EXPECT_EQ(signaturesOf(1), (std::vector<ClientRelease::Signature>{{0xA, 0xB}}));
    // Release 19 is named "8.60 (old)", so pairs listed for "8.60" must not reach it.
    EXPECT_TRUE(signaturesOf(19).empty());
}

// The unknown entries stand between known ones, so this also proves that reading goes on after
// them. A version with a trailing space and a client without a version are both passed over, with
// no message to the user.
TEST_F(ClientReleaseTest, AnUnknownVersionIsSkipped)
{
    loadClientsXml(R"(<clients>
  <client version="8.50"><data dat="1" spr="2"/></client>
  <client version="8.54 "><data dat="3" spr="4"/></client>
  <client version="8.60"><data dat="5" spr="6"/></client>
  <client><data dat="7" spr="8"/></client>
  <client version="8.54"><data dat="9" spr="a"/></client>
</clients>)");
    EXPECT_EQ(signaturesOf(15), (std::vector<ClientRelease::Signature>{{1, 2}}));
    EXPECT_TRUE(signaturesOf(16).empty());
    // Holds the pair of the last element alone; the {3, 4} listed under "8.54 " must not turn up
    // here.
    EXPECT_EQ(signaturesOf(17), (std::vector<ClientRelease::Signature>{{9, 10}}));
    EXPECT_EQ(signaturesOf(20), (std::vector<ClientRelease::Signature>{{5, 6}}));
    EXPECT_TRUE(frontEnd_->messages.empty());
}

// A pair is kept even when half of it is absent. Hexadecimal digits are taken up to the first
// other character, so "12zz" gives 0x12 while "xyz" gives 0.
TEST_F(ClientReleaseTest, AMissingOrUnreadableValueCountsAsZero)
{
    loadClientsXml(R"(<clients><client version="8.00">
  <data dat="1234abcd"/><data spr="77"/><data dat="xyz" spr="12zz"/>
</client></clients>)");
    EXPECT_EQ(signaturesOf(7), (std::vector<ClientRelease::Signature>{{0x1234ABCD, 0}, {0, 0x77}, {0, 0x12}}));
}

TEST_F(ClientReleaseTest, ReportsAMissingFileAWrongRootOrAnUnparsableOne)
{
    // Nothing has been written yet, so neither folder holds the file and a single message covers
    // both.
    ClientReleaseTable::load({xmlFolder().string(), otherFolder().string()});
    ASSERT_EQ(frontEnd_->messages.size(), 1u);
    EXPECT_EQ(frontEnd_->messages[0].caption, "Error");
    EXPECT_EQ(frontEnd_->messages[0].text, missingMessage);
    EXPECT_EQ(ClientReleaseTable::releases().size(), 11u);

    // This is well-formed XML with the wrong root, so the reason is the bare syntax message and
    // the client inside is ignored.
    loadClientsXml(R"(<releases><client version="8.60"><data dat="1" spr="2"/></client></releases>)");
    ASSERT_EQ(frontEnd_->messages.size(), 2u);
    EXPECT_EQ(frontEnd_->messages[1].text, syntaxMessage);
    EXPECT_TRUE(signaturesOf(20).empty());

    // The clients element is left open. The client element before the break is complete, but its
    // pair must not be taken over from a file that fails to parse.
    loadClientsXml(R"(<clients><client version="8.60"><data dat="1" spr="2"/></client>)");
    ASSERT_EQ(frontEnd_->messages.size(), 3u);
    EXPECT_EQ(frontEnd_->messages[2].text, std::string(syntaxMessage) + "\n" + (xmlFolder() / "clients.xml").string() +
                                               ": it is not well-formed XML: Premature end of data in tag clients line 1");
    EXPECT_TRUE(signaturesOf(20).empty());

    // A caller that gives its own front end hears of it there.
    RecordingReporter own;
    // The broken file from the step above is still in place, so this load fails for the same
    // reason.
    ClientReleaseTable::load({xmlFolder().string()}, own);
    ASSERT_EQ(own.boxes.size(), 1u);
    // Searching backwards from position 0 can match there and nowhere else, which makes this a
    // test for the start of the text.
    EXPECT_EQ(own.boxes[0].rfind(std::string("Error: ") + syntaxMessage, 0), 0u);
    // The count is unchanged, so the message went to the given reporter instead of to both.
    EXPECT_EQ(frontEnd_->messages.size(), 3u);
}

// The order of the folders passed to load decides. The first load finds nothing in the first
// folder and goes on to the second.
TEST_F(ClientReleaseTest, ReadsTheUserFolderBeforeTheProgramFolder)
{
    writeFile(otherFolder() / "clients.xml", R"(<clients><client version="8.60"><data dat="2" spr="2"/></client></clients>)");
    ClientReleaseTable::load({xmlFolder().string(), otherFolder().string()});
    EXPECT_EQ(signaturesOf(20), (std::vector<ClientRelease::Signature>{{2, 2}}));

    loadClientsXml(R"(<clients><client version="8.60"><data dat="1" spr="1"/></client></clients>)");
    // Just {1, 1} remains: the files of the two folders are not merged, and the pair of the
    // earlier load is gone.
    EXPECT_EQ(signaturesOf(20), (std::vector<ClientRelease::Signature>{{1, 1}}));
}

// Calls load without folders, so the table has to find the per-user folder by itself.
TEST_F(ClientReleaseTest, LoadsClientsXmlFromThePerUserFolder)
{
    const std::filesystem::path userFolder = getLocalDirectory();
    writeFile(userFolder / "clients.xml", R"(<clients><client version="7.60"><data dat="3" spr="4"/></client></clients>)");
    ClientReleaseTable::load();
    EXPECT_EQ(signaturesOf(3), (std::vector<ClientRelease::Signature>{{3, 4}}));
    EXPECT_TRUE(frontEnd_->messages.empty());
}

// A folder is valid when its two signatures appear together in one listed pair, whichever pair
// that is. Here the second pair matches.
TEST_F(ClientReleaseTest, AcceptsAClientFolderWhoseSignaturesAreListed)
{
    loadClientsXml(R"(<clients><client version="8.60"><data dat="11" spr="22"/><data dat="33" spr="44"/></client></clients>)");
    ClientRelease& release = *ClientReleaseTable::findById(20);
    release.setClientPath(clientFolder("good", 0x33, 0x44));
    EXPECT_TRUE(release.hasValidClientFiles());
    // 0x11 comes from the first pair and 0x44 from the second. Both values are listed, but not
    // together, so the folder is refused.
    release.setClientPath(clientFolder("crossed", 0x11, 0x44));
    EXPECT_FALSE(release.hasValidClientFiles());
    EXPECT_FALSE(ClientReleaseTable::findById(19)->hasValidClientFiles());

    // Without the trailing separator the last component is taken for a file name.
    release.setClientPath((home_.path() / "good").string());
    EXPECT_EQ(release.getClientPath(), home_.path().string() + "/");
    EXPECT_FALSE(release.hasValidClientFiles());
    // A path to a file inside the folder works as well, since cutting after the last separator
    // leaves good/.
    release.setClientPath((home_.path() / "good" / "Tibia.dat").string());
    EXPECT_TRUE(release.hasValidClientFiles());
}

// Despite switching the check off, both files still have to exist. With the check on, a release
// that has no pairs refuses whatever files it is given.
TEST_F(ClientReleaseTest, WithoutSignatureChecksAnyClientFilesPass)
{
    loadClientsXml("<clients/>");
    ClientRelease& release = *ClientReleaseTable::findById(1);
    release.setClientPath(clientFolder("any", 0x12345678, 0x9ABCDEF0));
    EXPECT_FALSE(release.hasValidClientFiles());
    settings().setInteger(SettingId::CHECK_SIGNATURES, 0);
    EXPECT_TRUE(release.hasValidClientFiles());

    // Tibia.dat is still there, so this failure comes from the missing Tibia.spr alone.
    std::filesystem::remove(home_.path() / "any" / "Tibia.spr");
    EXPECT_FALSE(release.hasValidClientFiles());
    release.setClientPath((home_.path() / "nowhere").string() + "/");
    EXPECT_FALSE(release.hasValidClientFiles());
}

// The listed pair is 0 and 0, so a reader that took missing bytes for zeros would accept these
// files. Tibia.dat has three bytes, one too few for a signature.
TEST_F(ClientReleaseTest, ShortClientFilesFailTheSignatureTest)
{
    loadClientsXml(R"(<clients><client version="8.60"><data dat="0" spr="0"/></client></clients>)");
    const std::filesystem::path folder = home_.path() / "short";
    std::filesystem::create_directories(folder);
    writeBytes(folder / "Tibia.dat", {0, 0, 0});
    writeBytes(folder / "Tibia.spr", {0, 0, 0, 0});
    ClientRelease& release = *ClientReleaseTable::findById(20);
    release.setClientPath(folder.string() + "/");
    EXPECT_FALSE(release.hasValidClientFiles());
}

// Follows askClientPath through a refused folder to an accepted one, and checks that the accepted
// path reaches the settings at once, without a call to saveClientPaths.
TEST_F(ClientReleaseTest, AsksForTheClientFolderUntilItIsValid)
{
    const SampleRelease& sample = *findSampleRelease(20);
    ASSERT_TRUE(writeSampleClientsXml((xmlFolder() / "clients.xml").string()));
    ClientReleaseTable::load({xmlFolder().string()});
    const std::string good = clientFolder("client860", sample.datSignature, sample.sprSignature);
    const std::string wrong = clientFolder("client740", 1, 2);
    // The second answer lacks its trailing slash, as a folder dialog may return it. The path
    // stored in the release must have the slash again.
    frontEnd_->directoryAnswers = {wrong, good.substr(0, good.size() - 1)};

    ClientRelease& release = *ClientReleaseTable::findById(20);
    EXPECT_TRUE(release.askClientPath());
    EXPECT_EQ(release.getClientPath(), good);
    EXPECT_EQ(settings().getString(SettingId::TIBIA_DATA_DIR_860), good);
    // One message for the empty starting path and one for the wrong first answer. The second
    // answer is valid, so the loop ends there.
    ASSERT_EQ(frontEnd_->messages.size(), 2u);
    EXPECT_EQ(frontEnd_->messages[0].caption, "Error");
    EXPECT_EQ(frontEnd_->messages[0].text,
              "Could not locate Tibia.dat and/or Tibia.spr, please navigate to your Tibia 8.60 installation folder.");
    EXPECT_EQ(frontEnd_->messages[0].style, DIALOG_STYLE_OK);
    EXPECT_EQ(frontEnd_->directoryQuestions, (std::vector<std::string>{"Select Tibia directory...",
                                                                       "Select Tibia directory..."}));

    // A valid folder is taken without a question.
    EXPECT_TRUE(release.askClientPath());
    EXPECT_EQ(frontEnd_->messages.size(), 2u);
}

// With no pairs loaded, no folder can pass the signature check. The one queued answer is refused,
// and the second question finds the queue empty, which counts as cancelling.
TEST_F(ClientReleaseTest, CancellingKeepsTheLastChoiceOutOfTheSettings)
{
    loadClientsXml("<clients/>");
    const std::string wrong = clientFolder("wrong", 1, 2);
    frontEnd_->directoryAnswers = {wrong};
    ClientRelease& release = *ClientReleaseTable::findById(12);
    EXPECT_FALSE(release.askClientPath());
    EXPECT_EQ(frontEnd_->directoryQuestions.size(), 2u);
    // The release keeps the refused folder in memory, while its settings slot stays empty until
    // the paths are saved.
    EXPECT_EQ(release.getClientPath(), wrong);
    EXPECT_EQ(settings().getString(SettingId::TIBIA_DATA_DIR_840), "");

    // Saving does not ask whether a folder is valid, so the refused one is written now.
    ClientReleaseTable::saveClientPaths();
    EXPECT_EQ(settings().getString(SettingId::TIBIA_DATA_DIR_840), wrong);
    EXPECT_EQ(settings().getString(SettingId::TIBIA_DATA_DIR_740), "");
}

// Paths pass through the settings: saveClientPaths writes them out and the next load gives them to
// the releases again.
TEST_F(ClientReleaseTest, SavedClientPathsSurviveARebuild)
{
    loadClientsXml("<clients/>");
    ClientReleaseTable::findById(7)->setClientPath("/games/tibia800/");
    ClientReleaseTable::findById(20)->setClientPath("/games/tibia860/Tibia.dat");
    ClientReleaseTable::saveClientPaths();
    ClientReleaseTable::load({xmlFolder().string()});
    EXPECT_EQ(ClientReleaseTable::findById(7)->getClientPath(), "/games/tibia800/");
    // The path was set on release 20, but 19 shares its slot and so receives the same folder after
    // the load.
    EXPECT_EQ(ClientReleaseTable::findById(19)->getClientPath(), "/games/tibia860/");
    EXPECT_EQ(settings().getString(SettingId::TIBIA_DATA_DIR_860), "/games/tibia860/");
}

// Two releases can write to one slot when paths are saved. If an empty path were written too, the
// release saved last could wipe out the folder chosen for the other.
TEST_F(ClientReleaseTest, AFolderChosenForOneOfTwoReleasesOfASlotSurvivesTheOthersEmptyOne)
{
    loadClientsXml("<clients/>");
    // The chosen release has the lower id in the first pair and the higher one in the other two,
    // so the result may not depend on the order of saving.
    for (const auto& [chosen, other] : {std::pair{19, 20}, std::pair{20, 19}, std::pair{17, 16}}) {
        // Clears the slot before the load, or the folder of the previous round would come back
        // through the settings and hide a failure.
        settings().reset();
        ClientReleaseTable::load({xmlFolder().string()});
        ClientReleaseTable::findById(chosen)->setClientPath("/games/chosen/");
        ClientReleaseTable::saveClientPaths();
        const SettingId slot = ClientReleaseTable::findById(chosen)->getClientFolderSetting();
        EXPECT_EQ(ClientReleaseTable::findById(other)->getClientFolderSetting(), slot);
        EXPECT_EQ(settings().getString(slot), "/games/chosen/") << chosen;
    }
}

// The loaded release is remembered by id, with 0 for none, so the choice outlasts a new load of
// the table.
TEST_F(ClientReleaseTest, TheLoadedReleaseIsTheWorkbenchs)
{
    loadClientsXml("<clients/>");
    EXPECT_EQ(getLoadedClientReleaseId(), 0);
    EXPECT_EQ(getLoadedClientRelease(), nullptr);
    setLoadedClientReleaseId(17);
    EXPECT_EQ(getLoadedClientReleaseId(), 17);
    EXPECT_EQ(getLoadedClientRelease()->getName(), "8.54");
    const ClientRelease* before = getLoadedClientRelease();
    loadClientsXml(R"(<clients><client version="8.54"><data dat="1" spr="2"/></client></clients>)");
    EXPECT_EQ(getLoadedClientReleaseId(), 17);
    // A pointer taken before the load must still be the release's address and show the new pairs,
    // so code that holds one need not look it up again.
    EXPECT_EQ(before, getLoadedClientRelease());
    EXPECT_EQ(before->getSignatures(), (std::vector<ClientRelease::Signature>{{1, 2}}));
}

// Asking for the path also creates the folder. Release 16 uses 854/, the folder name of its
// version family.
TEST_F(ClientReleaseTest, TheLocalDataPathIsCreatedOnRequest)
{
    loadClientsXml("<clients/>");
    const std::string folder = ClientReleaseTable::findById(16)->getLocalDataPath();
    EXPECT_EQ(folder, getLocalDataDirectory() + "854/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// Ties the sample writer to the release table: the clients.xml and the client files it writes must
// agree for each sample release.
TEST_F(ClientReleaseTest, TheSampleClientOfEveryReleasePassesItsSignatureTest)
{
    ASSERT_TRUE(writeSampleClientsXml((xmlFolder() / "clients.xml").string()));
    ClientReleaseTable::load({xmlFolder().string()});
    // Equal sizes guard against a release that is added to the table without a sample, which the
    // loop below would not notice.
    ASSERT_EQ(sampleReleases().size(), ClientReleaseTable::releases().size());
    for (const SampleRelease& sample : sampleReleases()) {
        SCOPED_TRACE(sample.name);
        const std::filesystem::path folder = home_.path() / std::to_string(sample.id);
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(writeSampleClient(folder.string(), sample.id));
        ClientRelease& release = *ClientReleaseTable::findByName(sample.name);
        release.setClientPath(folder.string() + "/");
        EXPECT_TRUE(release.hasValidClientFiles());
        // Another release's files are refused, also where two share a folder.
        ClientRelease& neighbour = *ClientReleaseTable::findById(sample.id == 20 ? 19 : 20);
        // Release 20 is the neighbour, except for its own sample, where 19 steps in. Those two
        // share a settings slot, so their signatures alone must tell them apart.
        neighbour.setClientPath(folder.string() + "/");
        EXPECT_FALSE(neighbour.hasValidClientFiles());
    }
}
