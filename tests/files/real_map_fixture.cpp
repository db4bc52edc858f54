#include "real_map_fixture.h"

#include "files/sprite_store.h"
#include "model/item_type_table.h"
#include "sample/sample_client.h"
#include "shell/core/workbench.h"
#include "support/real_data.h"
#include "support/real_item_types.h"

#include <algorithm>
#include <filesystem>

void RealMap::SetUp()
{
    OtbmTest::SetUp();
    const std::filesystem::path data = realDataFolder();
    if (!std::filesystem::exists(data / "items.otb") || realDataMaps().empty()) {
        GTEST_SKIP() << "no real data in " << data;
    }
    std::string error;
    ASSERT_TRUE(loadRealItemTypes(error)) << error;
    uint16_t highestClientId = 0;
    for (size_t id = 0; id < itemTypes().size(); ++id) {
        if (itemTypes().typeExists(static_cast<uint16_t>(id))) {
            highestClientId = std::max(highestClientId, itemTypes().getItemType(static_cast<uint16_t>(id)).clientId);
        }
    }
    ASSERT_TRUE(writeSampleClient(client.path().string(), 20, highestClientId));
    std::vector<std::string> warnings;
    ASSERT_TRUE(workbench().spriteStore().loadDat(error, warnings, client.file("Tibia.dat"))) << error;
    ASSERT_GE(workbench().spriteStore().getItemCount(), highestClientId);
}

void RealMap::TearDown()
{
    workbench().spriteStore().clear();
    itemTypes().clear();
    OtbmTest::TearDown();
}

std::unique_ptr<Map> RealMap::loadReal(const std::string& path)
{
    frontEnd->messages.clear();
    frontEnd->messageAnswers.assign(1, DIALOG_YES);
    std::unique_ptr<Map> map = load(path);
    frontEnd->messageAnswers.clear();
    return map;
}
