/*
 * Builds a matching pair of item types and client before each test and takes both down afterwards.
 * The item types come first, because the highest client id found in them decides how far the
 * written client must reach. Maps are then loaded through the scripted front end, whose answers
 * are set just before a load and cleared after it.
 */
#include "real_map_fixture.h"

#include "files/sprite_store.h"
#include "model/item_type_table.h"
#include "model/loaded_release.h"
#include "sample/sample_client.h"
#include "shell/core/workbench.h"

#include <filesystem>

void RealMap::SetUp()
{
    OtbmTest::SetUp();
    std::optional<RealData> found = findRealData();
    if (!found) {
        GTEST_SKIP() << noRealDataReason();
    }
    data = *found;
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(loadRealItemTypes(data, itemTypes(), error, warnings)) << error;
    const uint16_t highestClientId = highestClientIdOf(itemTypes());
    // A client of the maps' own release, as the user would have loaded.
    const int release = realDataReleaseId(data);
    ASSERT_NE(findSampleRelease(release), nullptr) << "no client of release " << release << " for " << data.maps[0];
    setLoadedClientReleaseId(release);
    ASSERT_TRUE(writeSampleClient(client.path().string(), release, highestClientId));
    ASSERT_TRUE(workbench().spriteStore().loadDat(error, warnings, client.file("Tibia.dat"))) << error;
    ASSERT_GE(workbench().spriteStore().getItemCount(), highestClientId);
}

void RealMap::TearDown()
{
    // Runs after a skipped or failed SetUp too, when little or nothing has been loaded.
    workbench().spriteStore().clear();
    itemTypes().clear();
    OtbmTest::TearDown();
}

void RealMap::answerQuestionsOf(const std::string& path)
{
    frontEnd->messageAnswers.clear();
    if (realMapAsksToGoOn(path, itemTypes().majorVersion)) {
        frontEnd->messageAnswers.push_back(DIALOG_YES);
    }
}

std::unique_ptr<Map> RealMap::loadReal(const std::string& path)
{
    // Emptied first, so that the messages a test finds afterwards come from this load.
    frontEnd->messages.clear();
    answerQuestionsOf(path);
    std::unique_ptr<Map> map = load(path);
    // An answer that no question used must not reach a later dialog.
    frontEnd->messageAnswers.clear();
    return map;
}
