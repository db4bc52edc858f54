// Creature kinds: creatures.xml of the data folder and of the user, saving
// the user's kinds, placeholders and imports of monster and npc files.
#include "files/sprite_store.h"
#include "model/creature.h"
#include "model/creature_type_table.h"
#include "shell/core/workbench.h"

#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

// Item sprites take ids 1 to 100, so the sprite of a look type has the id 100 plus that look type:
// look type 35 is sprite 135.
constexpr int itemCount = 100;
// Look types 1 to this have a sprite.
constexpr int highestLookType = 400;

// The kinds and sprites under test are reached through creatureTypes() and workbench(), so they
// outlive a single test. SetUp and TearDown empty both, and the tests rely on that when they count
// kinds.
class CreatureTypeTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A kind left in the table would make the same name in the next file a duplicate and
        // change the expected warnings and sizes.
        creatureTypes().clear();
        SpriteStore& sprites = workbench().spriteStore();
        sprites.clear();
        sprites.setItemCount(itemCount);
        sprites.setCreatureCount(highestLookType);
        // Look type 0 gets no sprite, and neither does anything above 400, which is why 9999 can
        // stand for a look type without one.
        for (int lookType = 1; lookType <= highestLookType; ++lookType) {
            sprites.createGameSprite(itemCount + lookType);
        }
    }

    void TearDown() override
    {
        // A hook left behind would point into a finished test.
        creatureTypes().setNewKindHook(nullptr);
        creatureTypes().clear();
        workbench().spriteStore().clear();
    }

    // Puts a file into the test's own folder and returns its full path. The name may include a
    // subfolder, so data/creatures.xml and user/creatures.xml can exist side by side.
    std::string write(const std::string& name, const std::string& contents)
    {
        const std::string path = folder.file(name);
        writeFile(path, contents);
        return path;
    }

    // Calls the overload that takes no sprite lookup, so look types are checked against the
    // sprites made in SetUp. Messages end up in the fixture's error and warnings. The flag becomes
    // fromDataDir of the kinds that are read.
    bool load(const std::string& path, bool fromDataDirectory)
    {
        return creatureTypes().loadFromXml(path, error, warnings, fromDataDirectory);
    }

    TempDir folder;
    std::string error;
    std::vector<std::string> warnings;
};

} // namespace

// Two loads into one table add up. The first kind to take a name keeps it, whatever the case of
// the letters, so the data folder's file has to be loaded before the user's.
TEST_F(CreatureTypeTableTest, DataFolderKindsComeFirstAndDuplicatesAreDiscarded)
{
    // The note element has a name and a type but is no creature element. It is passed over without
    // a warning, as the full list of warnings below shows.
    const std::string data = write("data/creatures.xml", R"(<?xml version="1.0"?>
<creatures>
  <creature name="Demon" type="monster" looktype="35" lookaddon="1"/>
  <creature name="Sam" type="npc" looktype="128" lookhead="20" lookbody="30" looklegs="40" lookfeet="50"/>
  <note name="skipped" type="monster"/>
</creatures>)");
    const std::string user = write("user/creatures.xml", R"(<?xml version="1.0"?>
<creatures>
  <creature name="demon" type="monster" looktype="12"/>
  <creature name="Ghoul" type="monster" looktype="18"/>
  <creature name="Faceless" type="monster" looktype="0"/>
</creatures>)");
    ASSERT_TRUE(load(data, true)) << error;
    ASSERT_TRUE(load(user, false)) << error;
    // Outfits count from 1: look type 0 names none.
    EXPECT_EQ(warnings, (std::vector<std::string>{"Duplicate creature name \"demon\"! Discarding...",
                                                  "Invalid creature \"Faceless\" look type #0"}));
    // The two files have five creature elements. The second demon is dropped, while Faceless stays
    // in spite of its warning, which leaves Demon, Sam, Ghoul and Faceless.
    EXPECT_EQ(creatureTypes().size(), 4u);

    const CreatureType* demon = creatureTypes().find("DEMON");
    ASSERT_NE(demon, nullptr);
    EXPECT_EQ(demon->name, "Demon");
    // 35 comes from the first file; 12 would mean that the duplicate had overwritten it.
    EXPECT_EQ(demon->lookType, 35);
    EXPECT_EQ(demon->lookAddon, 1);
    EXPECT_TRUE(demon->fromDataDir);
    EXPECT_FALSE(creatureTypes().find("ghoul")->fromDataDir);

    EXPECT_TRUE(creatureTypes().isNpc("sam"));
    EXPECT_FALSE(creatureTypes().isNpc("demon"));
    EXPECT_FALSE(creatureTypes().isNpc("nobody"));
    // Lookup ignores case but the answer has the spelling of the file. An unknown name gives an
    // empty string instead of an error.
    EXPECT_EQ(creatureTypes().getTypeName("SAM"), "Sam");
    EXPECT_EQ(creatureTypes().getTypeName("nobody"), "");
    // The third number of an outfit is the addon and the last four are head, body, legs and feet,
    // so the file's 20, 30, 40 and 50 come at the end.
    EXPECT_EQ(creatureTypes().find("sam")->getOutfit(), (Outfit{128, 0, 0, 20, 30, 40, 50}));

    // A creature takes its outfit from the table by name, again ignoring case. With a name the
    // table doesn't know it has the default outfit.
    Creature placed("SAM");
    EXPECT_EQ(placed.getOutfit().lookType, 128);
    EXPECT_EQ(Creature("nobody").getOutfit(), Outfit());
}

// An element without a usable type or name is dropped, while one whose look type has no sprite is
// only warned about. Neither makes the load fail.
TEST_F(CreatureTypeTableTest, BadCreatureElementsAreWarnedAndSkipped)
{
    // The type is compared by exact case, unlike names, so "Monster" is refused. Coin has an item
    // look and no look type, and that draws no warning.
    const std::string path = write("creatures.xml", R"(<?xml version="1.0"?>
<creatures>
  <creature name="NoType" looktype="3"/>
  <creature name="Capital" type="Monster" looktype="3"/>
  <creature type="npc" looktype="3"/>
  <creature name="Ghost" type="monster" looktype="9999"/>
  <creature name="Coin" type="monster" lookitem="2160"/>
</creatures>)");
    ASSERT_TRUE(load(path, true));
    // The warnings come in the order of the elements. Coin, the fifth, adds none.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Couldn't read type tag of creature node.",
                            "Invalid type tag of creature node \"Monster\"",
                            "Couldn't read name tag of creature node.",
                            "Invalid creature \"Ghost\" look type #9999",
                        }));
    // A look type without a sprite is kept.
    ASSERT_NE(creatureTypes().find("ghost"), nullptr);
    EXPECT_EQ(creatureTypes().find("ghost")->lookType, 9999);
    EXPECT_EQ(creatureTypes().find("coin")->lookItem, 2160);
    // Five elements less the three that lack a valid type or a name leave Ghost and Coin.
    EXPECT_EQ(creatureTypes().size(), 2u);
}

// The caller's sprite lookup decides which look types have a sprite, not
// the installed one.
TEST_F(CreatureTypeTableTest, TheCallersSpriteLookupFindsTheLookTypes)
{
    const std::string path = write("creatures.xml", R"(<creatures>
  <creature name="Rat" type="monster" looktype="21"/>
  <creature name="Ghost" type="monster" looktype="9999"/>
</creatures>)");
    // Both objects are static so that the lambda below can use the sprite without capturing it.
    // The store comes first because the sprite is constructed with it.
    static SpriteStore ownSprites;
    static GameSprite ghostSprite(ownSprites);
    // This lookup is the reverse of the fixture's sprites: it knows 9999 and nothing else, whereas
    // the installed store has 21 and lacks 9999.
    const CreatureTypeTable::SpriteLookup onlyGhosts = [](int lookType) {
        return lookType == 9999 ? &ghostSprite : nullptr;
    };
    // A table of its own shows that loading works apart from the one behind creatureTypes().
    CreatureTypeTable table;
    ASSERT_TRUE(table.loadFromXml(path, onlyGhosts, error, warnings, true)) << error;
    // A load that asked the installed store would warn about Ghost instead of Rat.
    EXPECT_EQ(warnings, std::vector<std::string>{"Invalid creature \"Rat\" look type #21"});
    EXPECT_EQ(table.size(), 2u);
}

TEST_F(CreatureTypeTableTest, UnreadableFilesFailTheLoad)
{
    // Each message names the file without its folder, so the expected text doesn't depend on where
    // the temporary folder is.
    const struct {
        const char* name;
        const char* contents;
        const char* expectedError;
    } cases[] = {
        {"broken.xml", "<creatures><creature",
         "Couldn't open file \"broken.xml\", invalid format?: it is not well-formed XML: Premature end of data in "
         "tag creatures line 1"},
        {"other.xml", "<monsters/>", "Invalid file signature, this file is not a valid creatures file."},
    };
    for (const auto& c : cases) {
        // Without this, a message left by the case before could be taken for the one of this case.
        error.clear();
        EXPECT_FALSE(load(write(c.name, c.contents), true));
        EXPECT_EQ(error, c.expectedError);
    }
    error.clear();
    EXPECT_FALSE(load(folder.file("absent.xml"), true));
    EXPECT_EQ(error, "Couldn't open file \"absent.xml\", invalid format?: there is no such file");
}

// Saving writes the user's kinds and the placeholders but not those of the data folder, and
// reading the result back gives the same outfits.
TEST_F(CreatureTypeTableTest, TheUsersKindsAreSavedAndReadBack)
{
    const std::string data = write("data/creatures.xml", R"(<creatures>
  <creature name="Demon" type="monster" looktype="35"/>
</creatures>)");
    ASSERT_TRUE(load(data, true));
    const std::string user = write("user/creatures.xml", R"(<creatures>
  <creature name="Coin" type="monster" lookitem="2160"/>
  <creature name="Rich Npc" type="npc" looktype="130" lookaddon="3" lookhead="1" lookbody="2" looklegs="3" lookfeet="4"/>
</creatures>)");
    ASSERT_TRUE(load(user, false));
    EXPECT_FALSE(creatureTypes().hasMissing());
    // The second argument says whether the placeholder is an npc. With false it is saved as a
    // monster below.
    CreatureType* missing = creatureTypes().addMissing("Unknown Beast", false);
    // A placeholder is given look type 130 without being asked, so it has an outfit to show and to
    // save.
    EXPECT_EQ(missing->lookType, 130);
    EXPECT_TRUE(missing->missing);
    EXPECT_TRUE(creatureTypes().hasMissing());
    // A name that is known already is not replaced.
    EXPECT_EQ(creatureTypes().addMissing("DEMON", true), creatureTypes().find("demon"));
    // The true passed with "DEMON" above would have made it an npc, but a known kind keeps its own
    // type.
    EXPECT_FALSE(creatureTypes().isNpc("demon"));

    const std::string saved = folder.file("saved.xml");
    ASSERT_TRUE(creatureTypes().saveToXml(saved));
    // Demon is absent because it came from the data folder. Values that are zero are not written:
    // Coin has no looktype and Unknown Beast no lookaddon. Nothing in the file marks the
    // placeholder as one.
    EXPECT_EQ(readFile(saved), R"(<?xml version="1.0" encoding="UTF-8"?>
<creatures>
  <creature name="Coin" type="monster" lookitem="2160"/>
  <creature name="Rich Npc" type="npc" looktype="130" lookaddon="3" lookhead="1" lookbody="2" looklegs="3" lookfeet="4"/>
  <creature name="Unknown Beast" type="monster" looktype="130"/>
</creatures>
)");

    // A file that cannot be written is reported and leaves nothing behind.
    EXPECT_FALSE(creatureTypes().saveToXml(folder.file("saved.xml/inside.xml")));
    // A link is written through; a FIFO in the file's place is not replaced.
    std::filesystem::create_symlink(saved, folder.file("linked.xml"));
    ASSERT_TRUE(creatureTypes().saveToXml(folder.file("linked.xml")));
    // Saving by putting a new file in the place of the old name would turn the link into a plain
    // file.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("linked.xml")));
    // Opening a FIFO for writing normally waits for a reader, and here there is none, so the save
    // has to refuse it rather than hang.
    ASSERT_EQ(::mkfifo(folder.file("pipe.xml").c_str(), 0600), 0);
    EXPECT_FALSE(creatureTypes().saveToXml(folder.file("pipe.xml")));
    EXPECT_TRUE(std::filesystem::is_fifo(folder.file("pipe.xml")));

    // Read back as the user's file, the placeholder is an ordinary kind.
    creatureTypes().clear();
    ASSERT_TRUE(load(saved, false));
    EXPECT_TRUE(warnings.empty());
    // Coin, Rich Npc and Unknown Beast. Demon would come back only with the data folder's file.
    EXPECT_EQ(creatureTypes().size(), 3u);
    EXPECT_FALSE(creatureTypes().hasMissing());
    EXPECT_EQ(creatureTypes().find("rich npc")->getOutfit(), (Outfit{130, 0, 3, 1, 2, 3, 4}));
    EXPECT_TRUE(creatureTypes().isNpc("Rich Npc"));
}

// One function imports a single npc file, a single monster file or a list of monsters. It tells
// them apart by their contents, as the calls below differ only in the path.
TEST_F(CreatureTypeTableTest, ImportingMonsterAndNpcFiles)
{
    std::vector<std::string> added;
    // The hook is called with each kind that is new to the table, and the names are collected to
    // check both the order and that updates don't call it.
    creatureTypes().setNewKindHook([&](CreatureType& type) { added.push_back(type.name); });

    // An npc is named after its file, so this one becomes Sam and the name attribute "Samuel" is
    // not used.
    const std::string npc = write("npc/Sam.xml", R"(<npc name="Samuel"><look type="128" head="1" body="2" legs="3" feet="4" addon="2"/></npc>)");
    ASSERT_TRUE(creatureTypes().importMonsterFile(npc, error, warnings)) << error;
    ASSERT_NE(creatureTypes().find("sam"), nullptr);
    EXPECT_EQ(creatureTypes().find("samuel"), nullptr);
    EXPECT_TRUE(creatureTypes().isNpc("Sam"));
    EXPECT_EQ(creatureTypes().find("sam")->getOutfit(), (Outfit{128, 0, 2, 1, 2, 3, 4}));

    write("monster/rat.xml", R"(<monster name="Rat"><look type="21"/></monster>)");
    // A monster takes the name in its own file: "Living Coin", although the file is coin.xml and
    // the list calls it Coin. The item look is spelt lookex here, not lookitem as in
    // creatures.xml.
    write("monster/coin.xml", R"(<monster name="Living Coin"><look lookex="2148"/></monster>)");
    write("monster/broken.xml", R"(<monster name="Broken")");
    // The file attributes are relative to the folder of the list. The entry without one is skipped
    // without a warning, and the entries after a failed one are still read.
    const std::string list = write("monster/monsters.xml", R"(<monsters>
  <monster name="Rat" file="rat.xml"/>
  <monster name="Nothing" file="absent.xml"/>
  <monster name="Broken" file="broken.xml"/>
  <monster name="No file"/>
  <monster name="Coin" file="coin.xml"/>
</monsters>)");
    // The import succeeds although two of the listed files can't be read; those are only warnings.
    ASSERT_TRUE(creatureTypes().importMonsterFile(list, error, warnings)) << error;
    // The files that could not be read are named, in the editor's words.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Couldn't open file \"absent.xml\", invalid format?: there is no such file",
                            "Couldn't open file \"broken.xml\", invalid format?: it is not well-formed XML: "
                            "Couldn't find end of Start Tag monster line 1"}));
    EXPECT_EQ(creatureTypes().find("rat")->lookType, 21);
    EXPECT_EQ(creatureTypes().find("living coin")->lookItem, 2148);
    EXPECT_EQ(added, (std::vector<std::string>{"Sam", "Rat", "Living Coin"}));

    // Importing a known kind again updates it in place and adds nothing; it
    // keeps its brush and its place in the tilesets.
    CreatureType* rat = creatureTypes().find("rat");
    // Any address will do for the brush: it is only compared.
    CreatureBrush* const brush = reinterpret_cast<CreatureBrush*>(&added);
    // The three fields are set by hand to see which of them an import leaves alone.
    rat->brush = brush;
    rat->inTileset = true;
    rat->fromDataDir = true;
    write("monster/rat.xml", R"(<monster name="RAT"><look type="22"/></monster>)");
    ASSERT_TRUE(creatureTypes().importMonsterFile(folder.file("monster/rat.xml"), error, warnings));
    // The same address means that pointers to a kind stay valid when it is imported again.
    EXPECT_EQ(creatureTypes().find("rat"), rat);
    EXPECT_EQ(rat->lookType, 22);
    // The name takes the spelling of the new file, and the kind is still found as "rat".
    EXPECT_EQ(rat->name, "RAT");
    EXPECT_EQ(rat->brush, brush);
    EXPECT_TRUE(rat->inTileset);
    // An imported kind belongs to the user from then on. If the mark stayed, saveToXml would leave
    // the kind out.
    EXPECT_FALSE(rat->fromDataDir);
    EXPECT_EQ(added.size(), 3u);

    // A placeholder that gets its definition is no longer missing.
    creatureTypes().addMissing("Orc", false);
    write("monster/orc.xml", R"(<monster name="Orc"><look type="5"/></monster>)");
    ASSERT_TRUE(creatureTypes().importMonsterFile(folder.file("monster/orc.xml"), error, warnings));
    EXPECT_FALSE(creatureTypes().hasMissing());
    EXPECT_EQ(creatureTypes().find("orc")->lookType, 5);
}

// A wrong or broken file fails the import when it is given directly, but only adds a warning when
// a list names it.
TEST_F(CreatureTypeTableTest, ImportFailuresAndWarnings)
{
    EXPECT_FALSE(creatureTypes().importMonsterFile(write("x.xml", "<items/>"), error, warnings));
    EXPECT_EQ(error, "This is not valid OT npc/monster data file.");
    EXPECT_FALSE(creatureTypes().importMonsterFile(write("bad.xml", "<monster"), error, warnings));
    EXPECT_EQ(error, "Couldn't open file \"bad.xml\", invalid format?: it is not well-formed XML: Couldn't find end "
                     "of Start Tag monster line 1");

    // A single file without a name imports nothing, and still succeeds.
    EXPECT_TRUE(creatureTypes().importMonsterFile(write("nameless.xml", "<monster/>"), error, warnings));
    EXPECT_EQ(warnings, std::vector<std::string>{"Couldn't read name tag of creature node."});
    EXPECT_EQ(creatureTypes().size(), 0u);

    // The warning about the nameless file must go, since the next check compares the whole list.
    warnings.clear();
    write("list/items.xml", "<items/>");
    // items.xml is well-formed but has the wrong root element. The same contents given directly
    // failed with an error above.
    ASSERT_TRUE(creatureTypes().importMonsterFile(
        write("list/monsters.xml", R"(<monsters><monster file="items.xml"/></monsters>)"), error, warnings));
    EXPECT_EQ(warnings, std::vector<std::string>{"This file is not a monster/npc file"});
}
