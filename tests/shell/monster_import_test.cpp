// Importing monster and NPC files from the File menu: each file in order,
// a failure told in its own box without stopping the others, the warnings
// of a file that loads listed.
#include "model/creature_type_table.h"
#include "support/file_contents.h"
#include "support/scripted_front_end.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

TEST(MonsterImport, EachFileIsImportedAndEachFailureToldOnItsOwn)
{
    ScopedScriptedFrontEnd frontEnd;
    creatureTypes().clear();
    TempDir folder;
    const std::string broken = folder.file("broken.xml");
    writeFile(broken, std::string(R"(<monster name="Broken")"));
    const std::string rat = folder.file("rat.xml");
    writeFile(rat, std::string(R"(<monster name="Rat"><look type="21"/></monster>)"));
    const std::string list = folder.file("monsters.xml");
    writeFile(list, std::string(R"(<monsters><monster name="Gone" file="absent.xml"/></monsters>)"));

    workbench().maps().importMonsterFiles({broken, rat, list});

    ASSERT_EQ(frontEnd->messages.size(), 1u);
    EXPECT_EQ(frontEnd->messages[0].caption, "Error");
    EXPECT_EQ(frontEnd->messages[0].text.rfind("Error OT data file \"" + broken + "\".\n", 0), 0u);
    EXPECT_EQ(frontEnd->messages[0].style, DIALOG_STYLE_OK | DIALOG_STYLE_ICON_INFORMATION);
    ASSERT_NE(creatureTypes().find("rat"), nullptr);
    EXPECT_EQ(creatureTypes().find("rat")->lookType, 21);
    // The rat had nothing to warn of: only the list's missing file is listed.
    ASSERT_EQ(frontEnd->lists.size(), 1u);
    EXPECT_EQ(frontEnd->lists[0].title, "Monster loader errors");
    ASSERT_EQ(frontEnd->lists[0].lines.size(), 1u);
    EXPECT_NE(frontEnd->lists[0].lines[0].find("absent.xml"), std::string::npos);
    creatureTypes().clear();
}
