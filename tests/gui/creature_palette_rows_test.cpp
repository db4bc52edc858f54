// The creature page's decisions without windows: the tilesets its choice
// lists, the order of the creature list, which toggle is on, the brush it
// offers with what that stores, and the ranges of its spin fields.
#include "gui/core/creature_palette_rows.h"

#include "editing/brush_registry.h"
#include "editing/creature_brush.h"
#include "editing/material_catalog.h"
#include "editing/spawn_brush.h"
#include "model/creature_type_table.h"
#include "model/settings.h"
#include "shell/core/workbench.h"
#include "support/file_contents.h"
#include "support/scoped_settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

class CreaturePaletteStateTest : public ::testing::Test {
protected:
    CreaturePaletteStateTest()
    {
        creatureTypes().clear();
        for (const char* monster : {"Rat", "bear", "Ölm", "Wolf"}) {
            creatureTypes().addMissing(monster, false)->missing = false;
        }
        creatureTypes().addMissing("Sam", true)->missing = false;
    }
    ~CreaturePaletteStateTest() override
    {
        unloadMaterials();
        creatureTypes().clear();
    }
    // The tilesets of a materials file; "Empty" holds no creature.
    void loadTilesets(const std::string& tilesets)
    {
        const std::string file = (folder.path() / "materials.xml").string();
        writeFile(file, "<materials>" + tilesets + "</materials>");
        std::string error;
        std::vector<std::string> warnings;
        ASSERT_TRUE(materialCatalog().load(file, error, warnings)) << error;
        state.refill(materialCatalog());
    }
    std::vector<std::string> entryNames() const
    {
        std::vector<std::string> names;
        for (const CreatureTilesetEntry& entry : state.entries()) {
            names.push_back(entry.name);
        }
        return names;
    }
    std::vector<std::string> rowNames() const
    {
        std::vector<std::string> names;
        for (const CreatureRow& row : state.rows()) {
            names.push_back(row.name);
        }
        return names;
    }
    int entryIndex(const std::string& name) const
    {
        const std::vector<std::string> names = entryNames();
        return int(std::find(names.begin(), names.end(), name) - names.begin());
    }
    Brush* selected() { return state.selectedBrush({120, 7}, workbench().brush(), settings(), &spawn); }

    static constexpr const char* animals = R"(<tileset name="Animals"><creatures><creature name="Wolf"/>
        <creature name="Ölm"/><creature name="bear"/></creatures></tileset>
        <tileset name="Empty"><creatures/></tileset>)";

    ScopedDefaultSettings defaults;
    TempDir folder;
    SpawnBrush spawn;
    CreaturePaletteState state;
};

} // namespace

TEST_F(CreaturePaletteStateTest, TheChoiceListsCreatureTilesetsAndAlwaysNpcsAndOthers)
{
    loadTilesets(animals);
    // Byte-wise name order; the tileset without creatures is left out, the
    // generated ones hold what no tileset lists.
    EXPECT_EQ(entryNames(), (std::vector<std::string>{"Animals", "NPCs", "Others"}));
    EXPECT_EQ(state.shownTileset(), 0);
    state.selectTileset(entryIndex("Others"));
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Rat"}));
    state.selectTileset(entryIndex("NPCs"));
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Sam"}));

    // Without a creature tileset the generated two are still there; when
    // every type is listed elsewhere they stay, empty.
    unloadMaterials();
    creatureTypes().clear();
    loadTilesets("");
    EXPECT_EQ(entryNames(), (std::vector<std::string>{"NPCs", "Others"}));
    EXPECT_TRUE(state.rows().empty());
}

TEST_F(CreaturePaletteStateTest, TheListIsSortedByNameWithoutRegardToCase)
{
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> shown;
    };
    // Equal but for case, capitals first; letters outside ASCII after z.
    const Case cases[] = {
        {{"Wolf", "Ölm", "bear"}, {"bear", "Wolf", "Ölm"}},
        {{"rat", "Bear", "ant", "Zebra"}, {"ant", "Bear", "rat", "Zebra"}},
        {{"orc", "Orc", "ORC"}, {"ORC", "Orc", "orc"}},
        {{}, {}},
    };
    BrushRegistry registry;
    for (const Case& c : cases) {
        Tileset tileset("Zoo", registry);
        TilesetGroup& group = tileset.getGroup(PaletteKind::Creature);
        std::vector<CreatureType> types(c.names.size());
        std::vector<std::unique_ptr<CreatureBrush>> brushes;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            types[i].name = c.names[i];
            brushes.push_back(std::make_unique<CreatureBrush>(&types[i]));
            group.brushes.push_back(brushes.back().get());
        }
        std::vector<std::string> shown;
        for (const CreatureRow& row : creatureRows(group)) {
            shown.push_back(row.name);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(CreaturePaletteStateTest, AnEmptyCreatureGroupTurnsSpawnModeOn)
{
    loadTilesets(animals);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"bear", "Wolf", "Ölm"}));
    EXPECT_EQ(state.selectedRow(), 0);
    EXPECT_EQ(state.toggles(), (CreatureToggles{true, true, false}));
    EXPECT_EQ(selected(), creatureTypes().find("bear")->brush);
    EXPECT_EQ(workbench().brush().getSpawnTime(), 120);

    unloadMaterials();
    creatureTypes().clear();
    loadTilesets(""); // "NPCs" first, and empty
    EXPECT_EQ(state.toggles(), (CreatureToggles{false, false, true}));
    EXPECT_EQ(selected(), &spawn);
    // Spawn mode stores the fields for the spawns placed next.
    EXPECT_EQ(settings().getInteger(SettingId::CURRENT_SPAWN_RADIUS), 7);
    EXPECT_EQ(settings().getInteger(SettingId::DEFAULT_SPAWNTIME), 120);
    workbench().brush().setSpawnTime(60);
}

TEST_F(CreaturePaletteStateTest, TheTogglesAndTheBrushesThePageOffers)
{
    loadTilesets(animals);
    state.selectRow(2);
    EXPECT_EQ(selected(), creatureTypes().find("Ölm")->brush);
    // "Place Spawn" keeps the tileset and the list.
    state.chooseSpawn();
    EXPECT_EQ(state.toggles(), (CreatureToggles{true, false, true}));
    EXPECT_EQ(selected(), &spawn);
    EXPECT_EQ(state.selectedRow(), 2);
    state.updateToggles();
    EXPECT_EQ(state.toggles(), (CreatureToggles{true, true, false}));

    // A creature of another tileset shows that tileset with its row.
    EXPECT_TRUE(state.selectBrush(creatureTypes().find("Rat")->brush));
    EXPECT_EQ(state.shownTileset(), entryIndex("Others"));
    EXPECT_EQ(selected(), creatureTypes().find("Rat")->brush);
    EXPECT_TRUE(state.selectBrush(creatureTypes().find("Wolf")->brush));
    EXPECT_EQ(state.shownTileset(), entryIndex("Animals"));
    EXPECT_EQ(state.selectedRow(), 1);
    EXPECT_TRUE(state.selectBrush(&spawn));
    EXPECT_EQ(state.toggles().spawnOn, true);
    EXPECT_EQ(state.shownTileset(), entryIndex("Animals"));

    // A creature in no listed tileset, or any other brush, is refused and
    // changes nothing.
    CreatureType stray;
    stray.name = "Stray";
    CreatureBrush strayBrush(&stray);
    EXPECT_FALSE(state.selectBrush(&strayBrush));
    EXPECT_FALSE(state.selectBrush(nullptr));
    EXPECT_EQ(state.toggles(), (CreatureToggles{true, false, true}));
    EXPECT_EQ(state.selectedRow(), 1);
    workbench().brush().setSpawnTime(60);
}

TEST(CreaturePaletteFields, SpawnTimeAndSizeRanges)
{
    EXPECT_EQ(SPAWN_TIME_RANGE, (SpinRange{0, 3600}));
    struct Case {
        int maxSpawnRadius;
        SpinRange range;
    };
    // A largest radius below 1 still leaves the radius 1.
    const Case cases[] = {{30, {1, 30}}, {1, {1, 1}}, {0, {1, 1}}, {-4, {1, 1}}};
    for (const Case& c : cases) {
        EXPECT_EQ(spawnSizeRange(c.maxSpawnRadius), c.range) << c.maxSpawnRadius;
    }
}
