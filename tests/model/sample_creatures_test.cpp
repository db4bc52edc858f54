// The sample client's creatures.xml names only outfits its Tibia.dat holds.
#include "files/sprite_store.h"
#include "model/creature_type_table.h"
#include "sample/sample_client.h"
#include "shell/core/workbench.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

TEST(SampleCreatures, MatchTheSampleTibiaDat)
{
    TempDir folder;
    ASSERT_TRUE(writeSampleClient(folder.path().string(), 20));
    SpriteStore& sprites = workbench().spriteStore();
    // The sprite store and the creature table are global, so leftovers of other tests are dropped
    // first.
    sprites.clear();
    creatureTypes().clear();
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(sprites.loadDat(error, warnings, folder.file("Tibia.dat"))) << error;
    const bool loaded = creatureTypes().loadFromXml(folder.file("creatures.xml"), error, warnings, true);
    // What the checks need is copied out now, because the pointers from find() lead into the table
    // that is cleared below.
    const size_t kinds = creatureTypes().size();
    const bool citizenIsNpc = creatureTypes().isNpc("Citizen");
    const CreatureType* rat = creatureTypes().find("rat");
    const int ratLook = rat ? rat->lookType : 0;
    const CreatureType* mimic = creatureTypes().find("mimic");
    const int mimicItem = mimic ? mimic->lookItem : 0;
    // The lookup ignores case, also next to letters outside ASCII: the stored name starts with a
    // capital.
    const CreatureType* fox = creatureTypes().find("fjällräv");
    const std::string foxName = fox ? fox->name : std::string();
    // Cleared before the checks, since a failing ASSERT returns at once and would leave the sample
    // data to later tests.
    creatureTypes().clear();
    sprites.clear();

    ASSERT_TRUE(loaded) << error;
    // The message is built only on failure, when there is a first warning to show.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(kinds, 5u);
    EXPECT_TRUE(citizenIsNpc);
    EXPECT_EQ(ratLook, 3);
    EXPECT_NE(mimicItem, 0);
    EXPECT_EQ(foxName, "Fjällräv");
}
