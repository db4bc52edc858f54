// The sample client's materials load without a warning, and every brush
// they (and the built-in tools) define paints a tile.
#include "editing/brush_registry.h"
#include "editing/carpet_brush.h"
#include "editing/creature_brush.h"
#include "editing/doodad_brush.h"
#include "editing/door_brush.h"
#include "editing/eraser_brush.h"
#include "editing/flag_brush.h"
#include "editing/ground_brush.h"
#include "editing/house_brush.h"
#include "editing/house_exit_brush.h"
#include "editing/item_brushes.h"
#include "editing/material_catalog.h"
#include "editing/optional_border_brush.h"
#include "editing/raw_brush.h"
#include "editing/spawn_brush.h"
#include "editing/table_brush.h"
#include "editing/wall_decoration_brush.h"
#include "editing/waypoint_brush.h"
#include "model/creature_type_table.h"
#include "model/loaded_release.h"
#include "model/house.h"
#include "model/map.h"
#include "model/settings.h"
#include "model/tile.h"
#include "model/tile_iterator.h"
#include "model/town.h"
#include "model/waypoint.h"
#include "files/iomap_otbm.h"
#include "sample/sample_creatures.h"
#include "sample/sample_items.h"
#include "sample/sample_map.h"
#include "sample/sample_map_borders.h"
#include "sample/sample_materials.h"
#include "support/scoped_item_types.h"
#include "support/scoped_settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <filesystem>
#include <set>

namespace {

constexpr int sampleRelease = 20;

class SampleMaterialsTest : public ::testing::Test {
protected:
    SampleMaterialsTest()
    {
        unloadMaterials();
        creatureTypes().clear();
        setLoadedClientReleaseId(sampleRelease);
    }
    ~SampleMaterialsTest() override
    {
        unloadMaterials();
        creatureTypes().clear();
        setLoadedClientReleaseId(0);
    }

    // Loads the sample release's item and creature types, its materials and
    // its extension folder as a release load does.
    void loadSampleRelease()
    {
        const std::string data = folder.file("data");
        const std::string extensions = folder.file("extensions");
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(extensions);
        ASSERT_TRUE(writeSampleItems(data, sampleRelease));
        ASSERT_TRUE(writeSampleCreaturesXml(data + "/creatures.xml"));
        ASSERT_TRUE(writeSampleMaterialsXml(data + "/materials.xml"));
        ASSERT_TRUE(writeSampleExtension(extensions + "/garden.xml"));
        std::string error;
        std::vector<std::string> warnings;
        ASSERT_TRUE(itemTypes().loadFromOtb(data + "/items.otb", error, warnings)) << error;
        ASSERT_TRUE(itemTypes().loadFromXml(data + "/items.xml", error)) << error;
        // Without the client's sprites the look types are unknown: those
        // warnings are not the materials'.
        std::vector<std::string> creatureWarnings;
        ASSERT_TRUE(creatureTypes().loadFromXml(data + "/creatures.xml", error, creatureWarnings, true)) << error;
        ASSERT_TRUE(loadMaterials(data + "/materials.xml", error, warnings)) << error;
        ASSERT_TRUE(loadMaterialExtensions(extensions, error, warnings)) << error;
        finishMaterials();
        EXPECT_EQ(warnings, std::vector<std::string>{});
    }

    ScopedDefaultSettings defaultSettings;
    ScopedItemTypes types;
    TempDir folder;
};

// What a tile holds, to tell whether a brush changed it.
std::string contents(const Tile& tile)
{
    std::string text = std::to_string(tile.ground ? tile.ground->getId() : 0);
    for (const Item* item : tile.items) {
        text += " " + std::to_string(item->getId());
    }
    text += tile.creature ? " creature " + tile.creature->name : "";
    text += tile.spawn ? " spawn" : "";
    return text + " house " + std::to_string(tile.houseId) + " flags " + std::to_string(tile.mapFlags);
}

TEST_F(SampleMaterialsTest, EveryBrushPaints)
{
    loadSampleRelease();
    Map map;
    House* house = nullptr;
    {
        auto owned = std::make_unique<House>(&map);
        owned->id = 1;
        house = owned.get();
        map.houses().addHouse(std::move(owned));
    }
    brushRegistry().builtins().house->setHouse(house);
    const auto groundItem = sampleServerId("grass");
    const auto wallItem = sampleServerId("stone wall horizontal");

    // Creatures go on these tiles without a spawn around them.
    settings().setInteger(SettingId::ALLOW_CREATURES_WITHOUT_SPAWN, 1);
    int x = 100;
    size_t painted = 0;
    for (const auto& [name, brush] : brushRegistry().brushes()) {
        // These two move a house exit or a waypoint; they change no tile.
        if (dynamic_cast<HouseExitBrush*>(brush) || dynamic_cast<WaypointBrush*>(brush)) {
            continue;
        }
        // These act on what other brushes laid (a wall, items, a neighbour's
        // optional border); their own tests cover them.
        if (dynamic_cast<DoorBrush*>(brush) || dynamic_cast<EraserBrush*>(brush) ||
            dynamic_cast<OptionalBorderBrush*>(brush)) {
            continue;
        }
        Tile& tile = *map.getOrCreateTile(++x, 100, 7);
        if (dynamic_cast<FlagBrush*>(brush)) {
            tile.addItem(Item::create(groundItem));
        }
        if (dynamic_cast<WallDecorationBrush*>(brush)) {
            tile.addItem(Item::create(wallItem));
        }
        const std::string before = contents(tile);
        auto* doodad = dynamic_cast<DoodadBrush*>(brush);
        if (doodad && !doodad->hasSingleItems(0)) {
            EXPECT_FALSE(doodad->pickComposite(0).empty()) << name;
        } else {
            brush->draw(map, tile, DrawArguments::fromContext(BrushContext{nullptr, nullptr, 1}));
            EXPECT_NE(contents(tile), before) << name;
        }
        ++painted;
    }
    // The materials' own brushes, the built-in ones, a RAW brush for every
    // item and a creature brush for every creature type.
    EXPECT_GT(painted, 60u);
    for (const char* name : {"grass", "water", "stone wall", "wall torches", "counter", "red carpet", "rocks",
                             "garden plants", "Rat", "Citizen"}) {
        EXPECT_NE(brushRegistry().getBrush(name), nullptr) << name;
    }
}

TEST_F(SampleMaterialsTest, EveryPaletteGroupHasBrushes)
{
    loadSampleRelease();
    std::set<PaletteKind> kinds;
    for (const auto& [name, tileset] : materialCatalog().tilesets()) {
        for (const auto& group : tileset->groups) {
            if (!group->brushes.empty()) {
                kinds.insert(group->kind);
            }
        }
    }
    EXPECT_EQ(kinds, (std::set<PaletteKind>{PaletteKind::Terrain, PaletteKind::Creature, PaletteKind::Doodad,
                                            PaletteKind::Item, PaletteKind::Raw}));
    // The extension's plants join the tileset of materials.xml after its own.
    const Tileset* nature = materialCatalog().getTileset("Nature");
    ASSERT_NE(nature, nullptr);
    const auto& doodads = nature->groups.front()->brushes;
    ASSERT_FALSE(doodads.empty());
    EXPECT_EQ(doodads.back()->getName(), "garden plants");
    ASSERT_EQ(materialCatalog().extensions().size(), 1u);
    EXPECT_EQ(materialCatalog().extensions()[0]->describeVersions(), "All");
}

} // namespace

TEST_F(SampleMaterialsTest, DoorItemsOfAWallAnswerTheBuiltinDoorBrushOfTheirKind)
{
    loadSampleRelease();
    const BuiltinBrushes& builtins = brushRegistry().builtins();
    const struct {
        const char* item;
        DoorBrush* brush;
    } cases[] = {
        {"stone wall horizontal door", builtins.normalDoor},
        {"stone wall vertical open door", builtins.normalDoor},
        {"stone wall horizontal locked door", builtins.lockedDoor},
        {"stone wall vertical window", builtins.window},
        {"stone wall horizontal", nullptr},
        {"grass", nullptr},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<Item> item = Item::create(sampleServerId(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(doorBrushOf(*item), c.brush) << c.item;
    }
    EXPECT_NE(builtins.normalDoor, nullptr);
}

TEST_F(SampleMaterialsTest, TheSampleMapForAUserGetsTheBordersOfTheSampleMaterials)
{
    loadSampleRelease();
    unloadMaterials();
    // A dirt tile amid grass: the grass, higher in z-order, borders it.
    Map map;
    for (int x = 99; x <= 101; ++x) {
        for (int y = 99; y <= 101; ++y) {
            Tile* tile = map.getOrCreateTile(x, y, 7);
            tile->addItem(Item::create(sampleServerId(x == 100 && y == 100 ? "dirt" : "grass")));
            tile->update();
        }
    }
    std::string error;
    ASSERT_TRUE(borderizeWithSampleMaterials(map, folder.path().string(), error)) << error;
    const Tile& dirt = *map.getTileAt(100, 100, 7);
    ASSERT_FALSE(dirt.items.empty());
    for (const Item* item : dirt.items) {
        EXPECT_EQ(itemTypes().getItemType(item->getId()).name.rfind("grass border", 0), 0u)
            << itemTypes().getItemType(item->getId()).name;
    }
    EXPECT_TRUE(map.getTileAt(99, 99, 7)->items.empty());
    // The materials were loaded for the while only.
    EXPECT_TRUE(brushRegistry().brushes().empty());
}

// Every tile of a map, as contents() gives it.
std::string mapContents(Map& map)
{
    std::string text;
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        const Position at = it->tile->getPosition();
        text += std::to_string(at.x) + "," + std::to_string(at.y) + ": " + contents(*it->tile) + "\n";
    }
    return text;
}

TEST_F(SampleMaterialsTest, TheSampleMapForAUserShowsEveryBrushKindBorderedAndAligned)
{
    // As the sample tool writes the map a user opens.
    SampleMapOptions options = largeSampleMapOptions(2000);
    options.emptyPercent = 0;
    options.bordered = true;
    options.originX = 100;
    options.originY = 100;
    const std::string path = folder.file("sample.otbm");
    std::string error;
    ASSERT_TRUE(writeSampleClientMap(path, options, error)) << error;
    Map map;
    IOMapOTBM io(MapVersion{});
    ASSERT_TRUE(io.loadMap(map, wxFileName(wxString::FromUTF8(path)), false)) << io.getError();

    EXPECT_GE(map.houses().size(), 2u);
    EXPECT_GE(map.towns().size(), 2u);
    EXPECT_FALSE(map.spawnPositions().empty());
    EXPECT_NE(map.waypoints().getWaypoint("Waypoint 0"), nullptr);
    std::set<std::string> names;
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        const Tile& tile = *it->tile;
        names.insert(tile.ground ? itemTypes().getItemType(tile.ground->getId()).name : "");
        for (const Item* item : tile.items) {
            names.insert(itemTypes().getItemType(item->getId()).name);
        }
    }
    // Grounds with their borders, both walls closing at every corner, with
    // their doors and windows, a counter, a carpet, the rock formation and
    // the garden's plants.
    for (const char* name :
         {"grass", "sand", "dirt", "water", "water border north", "sand border south", "grass border east",
          "stone wall southeast diagonal", "stone wall southwest diagonal", "stone wall northeast diagonal",
          "stone wall corner", "wooden wall southeast diagonal", "wooden wall corner", "stone wall horizontal door",
          "stone wall vertical locked door", "wooden wall vertical open door", "wooden wall horizontal window",
          "wall torch horizontal", "counter west", "counter east", "red carpet center", "red carpet north-west corner",
          "rock north-west", "flowers", "bush", "big tree"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
    // Bordering and aligning it again changes nothing: the map is as the
    // brushes leave it.
    const std::string written = mapContents(map);
    ASSERT_TRUE(borderizeWithSampleMaterials(map, folder.path().string(), error)) << error;
    EXPECT_EQ(mapContents(map), written);
}
