/*
 * Feeds small XML files and fragments to the material catalog and checks the brushes, tileset
 * groups and warnings that result. The XML is written below a temporary folder or passed as a
 * fragment to load(), and the outcome is read back through the catalog, the brush registry and the
 * item and creature tables, which are reached through free functions and shared between tests. An
 * extension builds on brushes and tilesets already loaded, so the main file comes first and the
 * release id must be set before extensions are read. Generated tilesets come last, since they list
 * what no other tileset has claimed.
 */
#include "model/loaded_release.h"
#include "brush_fixture.h"

#include "editing/creature_brush.h"
#include "model/loaded_release.h"
#include "editing/doodad_brush.h"
#include "editing/ground_brush.h"
#include "editing/item_brushes.h"
#include "editing/raw_brush.h"
#include "editing/release_materials.h"
#include "model/creature_type_table.h"
#include "model/loaded_release.h"
#include "model/item_type_table.h"
#include "sample/entity_xml.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

namespace {

using Warnings = std::vector<std::string>;

// The creature table is emptied before and after each test because it lives outside the fixture.
// The release id goes back to 0 so that a test which selects a release does not influence the next
// one.
class MaterialCatalogTest : public BrushTest {
protected:
    MaterialCatalogTest() { creatureTypes().clear(); }
    ~MaterialCatalogTest() override
    {
        creatureTypes().clear();
        setLoadedClientReleaseId(0);
    }

    // Creates the parent folders first, so a name such as "grounds/sand/sand.xml" works on its
    // own. Returns the full path, ready to hand to load().
    std::string write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path file = folder.path() / name;
        std::filesystem::create_directories(file.parent_path());
        writeFile(file, text);
        return file.string();
    }
    // The names of a tileset group's brushes, in palette order.
    std::vector<std::string> groupNames(const std::string& tileset, PaletteKind kind)
    {
        std::vector<std::string> names;
        // An unknown tileset yields an empty list, so a missing one shows up as a failed
        // comparison and not as a null dereference.
        if (const Tileset* found = materialCatalog().getTileset(tileset)) {
            for (const auto& group : found->groups) {
                if (group->kind == kind) {
                    for (const Brush* brush : group->brushes) {
                        names.push_back(brush->getName());
                    }
                }
            }
        }
        return names;
    }

    TempDir folder;
    std::string error;
    Warnings warnings;
};

TEST_F(MaterialCatalogTest, MainFileErrors)
{
    // The messages speak of materials.xml whatever the file is really called, here absent.xml,
    // broken.xml and other.xml.
    EXPECT_FALSE(materialCatalog().load(folder.file("absent.xml"), error, warnings));
    EXPECT_EQ(error, "Couldn't open materials.xml (file not found or syntax error): there is no such file");
    EXPECT_FALSE(materialCatalog().load(write("broken.xml", "<materials>"), error, warnings));
    EXPECT_EQ(error, "Couldn't open materials.xml (file not found or syntax error): it is not well-formed XML: "
                     "Premature end of data in tag materials line 1");
    EXPECT_FALSE(materialCatalog().load(write("other.xml", "<items/>"), error, warnings));
    EXPECT_EQ(error, "materials.xml: Invalid root header");
    // A main file that cannot be used is reported through error and the return value alone;
    // warnings are for problems that let the load go on.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(MaterialCatalogTest, AFileDeclaringEntitiesIsRefused)
{
    // 40 KB that would expand to a brush name of 100 MB.
    const std::string text = entityDoctype("materials", 10240) + "<materials><brush name=\"" +
                             entityReferences(10000) + "\" type=\"ground\"/></materials>";
    // The declaration alone is enough for refusal. Expanding 10000 references to an entity of
    // 10240 characters would give a name of 102,400,000 characters.
    EXPECT_FALSE(materialCatalog().load(write("entities.xml", text), error, warnings));
    EXPECT_EQ(error, "Couldn't open materials.xml (file not found or syntax error): it declares XML entities, which "
                     "the editor does not read");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(MaterialCatalogTest, IncludesAreReadWhereTheyStand)
{
    // An include path is resolved against the folder of the file that names it: sand/sand.xml is
    // found below grounds/, not below the folder of materials.xml.
    write("grounds/grounds.xml", R"(<materials><include file="sand/sand.xml"/>
        <brush name="grass" type="ground"><item id="10" chance="1"/></brush></materials>)");
    write("grounds/sand/sand.xml",
          R"(<materials><brush name="sand" type="ground"><item id="20" chance="1"/></brush></materials>)");
    write("loop.xml", R"(<materials><include file="loop2.xml"/></materials>)");
    // Closes two loops, one back to loop.xml and one onto itself. The "./" spelling checks that
    // files are compared by where they lead and not by the text of the attribute.
    write("loop2.xml", R"(<materials><include file="./loop.xml"/><include file="loop2.xml"/></materials>)");
    // The include without a file attribute is passed over without a warning. The tileset can name
    // sand and grass only because the include before it has been read by then.
    const std::string main = write("materials.xml", R"(<materials>
        <include file="missing.xml"/><include/>
        <include file="grounds/grounds.xml"/>
        <tileset name="Grounds"><terrain><brush name="sand"/><brush name="grass"/></terrain></tileset>
        <include file="loop.xml"/>
      </materials>)");
    // A missing or looping include does not fail the load; each costs one warning, in the order
    // met.
    ASSERT_TRUE(materialCatalog().load(main, error, warnings)) << error;
    EXPECT_EQ(warnings, (Warnings{"Error while loading file \"missing.xml\": Couldn't open materials.xml (file not "
                                  "found or syntax error): there is no such file",
                                  "Error while loading file \"./loop.xml\": the file is already being read (it "
                                  "includes itself)",
                                  "Error while loading file \"loop2.xml\": the file is already being read (it "
                                  "includes itself)"}));
    // The order is that of the tileset's entries.
    EXPECT_EQ(groupNames("Grounds", PaletteKind::Terrain), (std::vector<std::string>{"sand", "grass"}));
}

TEST_F(MaterialCatalogTest, AFileIncludedTwiceIsReadOnceWithAWarning)
{
    // Each file includes the next twice: read every time, the last one
    // would be read 2^29 times.
    constexpr int depth = 30;
    const auto name = [](int level) { return "level" + std::to_string(level) + ".xml"; };
    Warnings expected;
    // Writes level0.xml to level28.xml, each including the next one twice; the last file,
    // level29.xml, is written after the loop. Reading descends through the first includes to the
    // bottom, so the second includes are refused on the way back up: the warning for level29.xml
    // comes first and that for level1.xml last, 29 in all.
    for (int level = 0; level + 1 < depth; ++level) {
        const std::string next = "<include file=\"" + name(level + 1) + "\"/>";
        write(name(level), "<materials>" + next + next + "</materials>");
        // The deepest file's second include comes first.
        expected.insert(expected.begin(), "Error while loading file \"" + name(level + 1) +
                           "\": the file has been read already (it is included more than once)");
    }
    write(name(depth - 1), R"(<materials><brush name="sand" type="ground"><item id="20" chance="1"/></brush>
        <tileset name="Grounds"><terrain><brush name="sand"/></terrain></tileset></materials>)");
    ASSERT_TRUE(materialCatalog().load(folder.file(name(0)), error, warnings)) << error;
    EXPECT_EQ(warnings, expected);
    // One entry for sand confirms that the deepest file was read once.
    EXPECT_EQ(groupNames("Grounds", PaletteKind::Terrain), std::vector<std::string>{"sand"});
}

TEST_F(MaterialCatalogTest, MetaItems)
{
    const size_t slots = itemTypes().size();
    // The entry without an id is skipped silently, while an id beyond 65535 is warned about.
    EXPECT_TRUE(load(R"(<metaitem id="100"/><metaitem id="2000"/><metaitem/><metaitem id="70000"/>)") ==
                (Warnings{"Meta item id 70000 is outside the item ids 0 to 65535."}));
    // Naming id 100 does not make it a meta item; id 2000 becomes one and has its id field filled
    // in.
    EXPECT_FALSE(itemTypes().getItemType(100).isMetaItem);
    EXPECT_TRUE(itemTypes().getItemType(2000).isMetaItem);
    EXPECT_EQ(itemTypes().getItemType(2000).id, 2000);
    EXPECT_GE(itemTypes().size(), slots);
    // 70000 - 65536 is 4464, the slot that would be hit if the id were cut down to 16 bits.
    EXPECT_FALSE(itemTypes().typeExists(70000 - 65536));
}

TEST_F(MaterialCatalogTest, TilesetEntries)
{
    // The entries mix valid ones with faulty ones to show that a bad entry costs at most its own
    // warnings and the rest of the tileset is still read. The second tileset called Nature adds to
    // the first, and the unknown group is skipped without a warning.
    const Warnings got = load(R"(
        <brush name="grass" type="ground"><item id="10" chance="1"/></brush>
        <brush name="sand" type="ground"><item id="20" chance="1"/></brush>
        <tileset name="Nature">
          <terrain><brush name="grass"/><brush name="moss"/><brush/><brush name="sand" after="grass"/>
            <brush name="grass" after="nothing"/></terrain>
          <items><item fromid="102" toid="100"/><item id="5"/><item fromid="998" toid="1002"/>
            <item id="101" afteritem="102"/><item toid="3"/></items>
          <terrain_and_raw><item id="110"/><brush name="sand"/></terrain_and_raw>
          <unknown/>
          <doodad/>
        </tileset>
        <tileset><terrain/></tileset>
        <tileset name="Nature"><raw><item id="120"/></raw></tileset>)");
    // Warnings follow document order. The range 998 to 1002 adds 998 and 999 and warns about the
    // other three ids. The item with only a toid is warned about and then read from 0, which gives
    // the four warnings for ids 0 to 3.
    EXPECT_EQ(got, (Warnings{"Brush \"moss\" doesn't exist.", "Unknown item id #5.", "Unknown item id #1000.",
                             "Unknown item id #1001.", "Unknown item id #1002.", "Couldn't read raw ids.",
                             "Unknown item id #0.", "Unknown item id #1.", "Unknown item id #2.",
                             "Unknown item id #3.", "Couldn't read tileset name"}));
    // The terrain entries give grass, then sand after it, then grass again at the end because no
    // brush called "nothing" exists to follow. The terrain_and_raw group then appends item 110 and
    // sand here as well as to the RAW group.
    EXPECT_EQ(groupNames("Nature", PaletteKind::Terrain),
              (std::vector<std::string>{"grass", "sand", "grass", "item 110:110", "sand"}));
    // fromid 102 toid 100 reads 102 alone; 101 goes after 102's RAW brush.
    EXPECT_EQ(groupNames("Nature", PaletteKind::Item),
              (std::vector<std::string>{"item 102:102", "item 101:101", "item 998:998", "item 999:999"}));
    // Item 110 and sand come from terrain_and_raw; item 120 is appended by the second tileset
    // element of the same name.
    EXPECT_EQ(groupNames("Nature", PaletteKind::Raw), (std::vector<std::string>{"item 110:110", "sand", "item 120:120"}));
    const Tileset& nature = *materialCatalog().getTileset("Nature");
    std::vector<PaletteKind> kinds;
    for (const auto& group : nature.groups) {
        kinds.push_back(group->kind);
    }
    // Groups stand in the order in which they were first needed. An empty doodad element still
    // creates its group, while terrain_and_raw creates no kind of its own.
    EXPECT_EQ(kinds, (std::vector<PaletteKind>{PaletteKind::Terrain, PaletteKind::Item, PaletteKind::Raw,
                                               PaletteKind::Doodad}));
    // An item of a terrain group takes its RAW brush as doodad brush link.
    const ItemBrushRoles& listed = itemBrushRolesOf(110);
    EXPECT_EQ(listed.doodad, listed.raw);
    EXPECT_TRUE(listed.rawMade);
    EXPECT_TRUE(listed.raw->isVisible());
    // Item 102 is listed in an items group, which does not set the doodad link.
    EXPECT_EQ(itemBrushRolesOf(102).doodad, nullptr);
    EXPECT_TRUE(brush<GroundBrush>("sand").isVisible());
    EXPECT_TRUE(materialCatalog().tilesetContainsBrush("Nature", &brush<GroundBrush>("grass")));
    // An unknown tileset name and a null brush both answer false.
    EXPECT_FALSE(materialCatalog().tilesetContainsBrush("Nowhere", &brush<GroundBrush>("grass")));
    EXPECT_FALSE(materialCatalog().tilesetContainsBrush("Nature", nullptr));
    // Item 10 is not listed itself; it counts through the grass brush that contains it. Item 120
    // counts through its RAW brush, and 130 and 5 are in no group.
    EXPECT_TRUE(materialCatalog().itemIsInTileset(Item(10, 0), "Nature"));
    EXPECT_TRUE(materialCatalog().itemIsInTileset(Item(120, 0), "Nature"));
    EXPECT_FALSE(materialCatalog().itemIsInTileset(Item(130, 0), "Nature"));
    EXPECT_FALSE(materialCatalog().itemIsInTileset(Item(5, 0), "Nature"));
}

TEST_F(MaterialCatalogTest, ARangeStopsAtTheEndOfTheItemTable)
{
    const size_t slots = itemTypes().size();
    // The upper bound is the largest int, so a range that was not cut off at the table's end would
    // produce about two billion warnings.
    const Warnings got = load(R"(<tileset name="All"><raw><item fromid="998" toid="2147483647"/>
        <item fromid="70000" toid="70005"/></raw></tileset>)");
    // 998 and 999 have types; every further slot of the table is warned
    // about once, and the range goes no further. A range that starts beyond
    // the table reads its first id only.
    ASSERT_EQ(got.size(), slots - 1000 + 1);
    EXPECT_EQ(got.front(), "Unknown item id #1000.");
    // The last entry belongs to the second range, so the one before it is the end of the first:
    // the table's last slot.
    EXPECT_EQ(got[got.size() - 2], "Unknown item id #" + std::to_string(slots - 1) + ".");
    EXPECT_EQ(got.back(), "Unknown item id #70000.");
    EXPECT_EQ(groupNames("All", PaletteKind::Raw), (std::vector<std::string>{"item 998:998", "item 999:999"}));
}

TEST_F(MaterialCatalogTest, ARangeAtTheTopOfTheNumberRangeReadsItsFirstIdOnly)
{
    // Both ends are the largest int, where stepping past the last id would overflow. The single
    // warning shows that the range ends after its first id.
    const Warnings got = load(R"(<tileset name="All"><raw><item fromid="2147483647" toid="2147483647"/>
        </raw></tileset>)");
    EXPECT_EQ(got, (Warnings{"Unknown item id #2147483647."}));
}

TEST_F(MaterialCatalogTest, CreatureGroups)
{
    // addMissing() creates the type flagged as missing; clearing the flag makes it count as a
    // known creature.
    creatureTypes().addMissing("Rat", false)->missing = false;
    // Names match without regard to case, so "RAT" and "rat" both find Rat. The monster element is
    // not a creature entry and is ignored without a warning.
    const Warnings got = load(R"(<tileset name="Sewers"><creatures><creature name="RAT"/><creature/>
        <creature name="Dragon"/><monster name="Rat"/><creature name="rat"/></creatures></tileset>)");
    EXPECT_EQ(got, (Warnings{"Couldn't read creature name tag of creature tileset",
                             "Unknown creature type \"Dragon\""}));
    CreatureType* rat = creatureTypes().find("rat");
    ASSERT_NE(rat->brush, nullptr);
    // Repeated entries are kept, both showing the name of the type and not the spelling used in
    // the file.
    EXPECT_EQ(groupNames("Sewers", PaletteKind::Creature), (std::vector<std::string>{"Rat", "Rat"}));
    // The registry and the creature type refer to the same brush object, not to two brushes of one
    // name.
    EXPECT_EQ(brushRegistry().getBrush("Rat"), rat->brush);
    EXPECT_TRUE(rat->brush->isVisible());
}

TEST_F(MaterialCatalogTest, GeneratedTilesetsListWhatNoTilesetNames)
{
    // Puts id 1000 within the stated range of the table, so that its absence from the generated
    // list is due to its being a meta item.
    itemTypes().maxItemId = 1000;
    creatureTypes().addMissing("Rat", false)->missing = false;
    creatureTypes().addMissing("Sam", true)->missing = false;
    creatureTypes().addMissing("Orc", false)->missing = false;
    // Claims items 10 to 989 and, with a different case, the creature Orc. That leaves items 990
    // to 999, Rat and Sam for the generated tilesets.
    load(R"(<metaitem id="1000"/><tileset name="Items"><items><item fromid="10" toid="989"/></items>
        <creatures><creature name="orc"/></creatures></tileset>)");
    // Has to come after every tileset is loaded, since the generated ones depend on what the
    // others already contain.
    finishMaterials();
    const std::vector<std::string> others = groupNames("Others", PaletteKind::Raw);
    // 990 to 999, the last real type among them; not the meta item 1000.
    ASSERT_EQ(others.size(), 10u);
    EXPECT_EQ(others.front(), "item 990:990");
    EXPECT_EQ(others.back(), "item 999:999");
    EXPECT_EQ(groupNames("Others", PaletteKind::Creature), (std::vector<std::string>{"Rat"}));
    // Sam was added with true as the second argument and lands in NPCs, while Rat, added with
    // false, lands in Others.
    EXPECT_EQ(groupNames("NPCs", PaletteKind::Creature), (std::vector<std::string>{"Sam"}));
    // A rebuild lists the same types again.
    materialCatalog().createCreatureTilesets();
    // The rebuild neither doubles the creature entries nor drops the RAW group that shares the
    // tileset Others.
    EXPECT_EQ(groupNames("Others", PaletteKind::Raw), others);
    EXPECT_EQ(groupNames("NPCs", PaletteKind::Creature), (std::vector<std::string>{"Sam"}));
    EXPECT_TRUE(materialCatalog().itemIsInTileset(Item(999, 0), "Others"));
}

TEST_F(MaterialCatalogTest, ExtensionVersions)
{
    std::vector<int> everyRelease;
    for (int id = 1; id <= 20; ++id) {
        everyRelease.push_back(id);
    }
    // A version is matched to a release even when it is not exact: 8.1 reads as 8.10, 8.11 falls
    // under 8.10 and 8.22 under "8.20 & 8.30". Naming 8.22, 8.40 or 8.54 also brings in the later
    // releases, whereas 8.0 and 8.1 stand alone. Empty and unknown parts add nothing, and "all"
    // wins even after another version. The description keeps the order in which versions were
    // given, as 8.10, 7.60 and 8.00 show.
    const struct {
        const char* client;
        std::vector<int> supported;
        const char* described;
    } cases[] = {
        {"7.60;8.40", {3, 12, 15, 17, 20}, "7.60, 8.40, 8.50, 8.54 and 8.60"},
        {"all", everyRelease, "All"},
        {"8.54", {17, 20}, "8.54 and 8.60"},
        {"8.1", {8}, "8.10"},
        {"8.11;7.6;8.0", {3, 7, 8}, "8.10, 7.60 and 8.00"},
        {"8.22", {10, 12, 15, 17, 20}, "8.20 & 8.30, 8.40, 8.50, 8.54 and 8.60"},
        {"8.60;;9.10", {20}, "8.60"},
        {"7.40", {}, "None"},
        {"8.60;all", everyRelease, "All"},
    };
    for (const auto& c : cases) {
        MaterialExtension extension("n", "a", "d");
        size_t start = 0;
        const std::string client = c.client;
        // Passes each piece between semicolons to parseVersion(), empty ones included:
        // "8.60;;9.10" gives "8.60", then "", and the call after the loop takes "9.10", which has
        // no semicolon behind it.
        for (size_t end; (end = client.find(';', start)) != std::string::npos; start = end + 1) {
            extension.parseVersion(client.substr(start, end - start));
        }
        extension.parseVersion(client.substr(start));
        std::vector<int> supported;
        // Asks for each id in ascending order, so the result compares with the sorted lists above
        // whatever order the versions were given in.
        for (const int id : everyRelease) {
            if (extension.supportsVersion(id)) {
                supported.push_back(id);
            }
        }
        EXPECT_EQ(supported, c.supported) << c.client;
        EXPECT_EQ(extension.describeVersions(), c.described) << c.client;
    }
}

TEST_F(MaterialCatalogTest, ExtensionFiles)
{
    // Release 12 is 8.40 in the version cases above. It must be set before the extensions are
    // read, because it decides which of them contribute their contents.
    setLoadedClientReleaseId(12);
    const std::string materials = write("data/materials.xml", R"(<materials>
        <brush name="grass" type="ground"><item id="10" chance="1"/></brush>
        <tileset name="Nature"><terrain><brush name="grass"/></terrain></tileset></materials>)");
    // Applies to release 12. Its include is resolved from the extensions folder, and its tileset
    // adds to the Nature tileset that the main file has already created.
    write("extensions/forest.xml", R"(<materialsextension name="Forest" author="Ann" description="Trees"
        client="8.40"><include file="parts/sand.xml"/>
        <tileset name="Nature"><terrain><brush name="sand"/></terrain></tileset></materialsextension>)");
    write("extensions/parts/sand.xml",
          R"(<materials><brush name="sand" type="ground"><item id="20" chance="1"/></brush></materials>)");
    // Version 8.60 does not cover release 12, so this extension is listed but its brush is not
    // created.
    write("extensions/old.xml", R"(<materialsextension name="Old" author="Bo" description="Gone" client="8.60">
        <brush name="mud" type="ground"/></materialsextension>)");
    // Having no client attribute, it supports no version: this earns a warning, yet the extension
    // still appears in the list.
    write("extensions/none.xml", R"(<materialsextension name="None" author="Cy" description="Never">
        <brush name="ice" type="ground"/></materialsextension>)");
    // Would apply to every release, but the upper-case file ending keeps it from being picked up
    // at all: it is neither listed nor warned about.
    write("extensions/UPPER.XML", R"(<materialsextension name="Upper" author="D" description="x" client="all">
        <brush name="snow" type="ground"/></materialsextension>)");
    // This file and the next two fail in different ways: XML that breaks off, a wrong root
    // element, and a missing description attribute. Each gives a warning and no entry in the list,
    // and the other extensions still load. The text file is passed over silently.
    write("extensions/bad.xml", "<materialsextension");
    write("extensions/wrong.xml", "<materials/>");
    write("extensions/anonymous.xml", R"(<materialsextension name="A" author="B"/>)");
    write("extensions/notes.txt", "not an extension");

    ASSERT_TRUE(materialCatalog().load(materials, error, warnings));
    ASSERT_TRUE(materialCatalog().loadExtensions(error, warnings, folder.file("extensions"))) << error;
    // Directory iteration has no specified order, so the warnings are sorted before comparing, as
    // are the extension names below.
    std::sort(warnings.begin(), warnings.end());
    EXPECT_EQ(warnings, (Warnings{"Could not open bad.xml (file not found or syntax error): it is not well-formed "
                                  "XML: Couldn't find end of Start Tag materialsextension line 1",
                                  "anonymous.xml: Couldn't read extension attributes (name, author, description).",
                                  "none.xml: Extension is not available for any version.",
                                  "wrong.xml: Invalid rootheader."}));
    // Listed whether or not they apply; read only for the loaded release.
    std::vector<std::string> names;
    for (const auto& extension : materialCatalog().extensions()) {
        names.push_back(extension->name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Forest", "None", "Old"}));
    // The extension's sand is appended behind the grass of the main file.
    EXPECT_EQ(groupNames("Nature", PaletteKind::Terrain), (std::vector<std::string>{"grass", "sand"}));
    // The three brushes are absent for different reasons: mud belongs to another release, ice to
    // none, and snow to a file that was not picked up.
    EXPECT_EQ(brushRegistry().getBrush("mud"), nullptr);
    EXPECT_EQ(brushRegistry().getBrush("ice"), nullptr);
    EXPECT_EQ(brushRegistry().getBrush("snow"), nullptr);

    // A missing folder is made; a path that cannot be a folder is an error.
    EXPECT_TRUE(materialCatalog().loadExtensions(error, warnings, folder.file("new/extensions")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("new/extensions")));
    // notes.txt already exists as a regular file, so it can be neither opened nor created as a
    // folder.
    EXPECT_FALSE(materialCatalog().loadExtensions(error, warnings, folder.file("extensions/notes.txt")));
    EXPECT_EQ(error, "Could not open extensions directory.");
}

TEST_F(MaterialCatalogTest, TheReleaseHookLoadsAndUnloadsInOrder)
{
    // Declared before release, which keeps a pointer to it, so that the context is destroyed after
    // it.
    BrushContext context;
    ReleaseMaterials release(&context);
    const std::string materials = write("materials.xml", R"(<materials>
        <brush name="grass" type="ground"><item id="10" chance="1"/></brush>
        <tileset name="Nature"><terrain><brush name="grass"/></terrain></tileset></materials>)");
    ASSERT_TRUE(release.loadMaterials(materials, error, warnings)) << error;
    // The extensions folder does not exist yet in this test; that is no problem and must not add a
    // warning.
    release.loadExtensions(folder.file("extensions"), error, warnings);
    // Comes after materials and extensions, for it is the step that completes the set with the
    // built-in brushes and generated tilesets checked below.
    release.finishLoading();
    EXPECT_TRUE(warnings.empty());
    EXPECT_NE(brushRegistry().builtins().house, nullptr);
    EXPECT_NE(materialCatalog().getTileset("Others"), nullptr);
    // Selects one brush from the file and one built-in brush. Unloading empties the registry, so
    // both pointers in the context have to be reset or they would dangle.
    context.currentBrush = brushRegistry().getBrush("grass");
    context.previousBrush = brushRegistry().getBrush("House Brush");
    release.unload();
    EXPECT_EQ(context.currentBrush, nullptr);
    EXPECT_EQ(context.previousBrush, nullptr);
    EXPECT_TRUE(materialCatalog().tilesets().empty());
    EXPECT_TRUE(brushRegistry().brushes().empty());
    EXPECT_EQ(brushRegistry().builtins().house, nullptr);
    // The item roles hold brush pointers as well, and these must go with the brushes: the link
    // from item 10 to its ground brush, and the RAW brush of item 300, which the main file does
    // not mention.
    EXPECT_EQ(itemBrushRolesOf(10).owner, nullptr);
    EXPECT_EQ(itemBrushRolesOf(300).raw, nullptr);
}

} // namespace
