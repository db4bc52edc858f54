// A map reader or writer works with the tables, front end and settings its
// caller gives it: here tables of the test's own, while the process's item
// table stays empty and the installed front end must see nothing.
#include "files/iomap_otbm.h"
#include "files/map_file_context.h"
#include "files/item_tree.h"
#include "files/map_open_file.h"
#include "files/otbm_nodes.h"
#include "model/container.h"
#include "model/creature_type_table.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/tile.h"
#include "otbm_fixture.h"
#include "support/file_contents.h"
#include "support/recording_reporter.h"
#include "support/scoped_item_types.h"
#include "support/scripted_front_end.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <memory>
#include <string>
#include <vector>

namespace {

enum OwnItem : uint16_t { grass = 100, bag = 200, coins = 300, torch = 400 };

class OwnTablesTest : public ::testing::Test {
protected:
    OwnTablesTest()
    {
        items.majorVersion = 3;
        items.minorVersion = 20;
        add(grass).group = ItemGroup::Ground;
        add(bag).kind = ItemKind::Container;
        add(coins).stackable = true;
        ItemType& torchType = add(torch);
        torchType.alwaysOnTop = true;
        torchType.topOrder = 1;
    }

    ItemType& add(uint16_t id)
    {
        std::unique_ptr<ItemType>& slot = items.grow(id);
        slot = std::make_unique<ItemType>();
        slot->id = id;
        return *slot;
    }

    MapFileContext context() { return MapFileContext{items, creatures, frontEnd, 77, false}; }

    // A map of one tile at 100:100:7: grass, coins, a bag holding coins and
    // a torch, stacked as the own table says.
    void fill(Map& map)
    {
        Tile* tile = map.getOrCreateTile(100, 100, 7);
        tile->addItem(Item::create(items, grass), items);
        tile->addItem(Item::create(items, coins, 9), items);
        std::unique_ptr<Item> filled = Item::create(items, bag);
        asContainer(*filled)->addItem(Item::create(items, coins, 7));
        tile->addItem(std::move(filled), items);
        tile->addItem(Item::create(items, torch), items);
        tile->update(items);
    }

    ScopedItemTypes processItems;
    ScopedScriptedFrontEnd installed;
    TempDir folder;
    ItemTypeTable items;
    CreatureTypeTable creatures;
    RecordingReporter frontEnd;
};

TEST_F(OwnTablesTest, AMapIsWrittenAndReadWithTheCallersItemTypes)
{
    // Version 0 writes a subtype byte behind the id of stackable types only,
    // so the reader must know the coins by the same table to read them back.
    Map map;
    fill(map);
    const std::string path = folder.file("own.otbm");
    IOMapOTBM writer(MapVersion{0, 20}, context());
    ASSERT_TRUE(writer.saveMap(map, wxFileName(wxString::FromUTF8(path)), true)) << writer.getError();
    EXPECT_TRUE(writer.getWarnings().empty());

    Map loaded;
    ASSERT_TRUE(openMapFile(loaded, path, true, context())) << loaded.getError();
    EXPECT_TRUE(loaded.getWarnings().empty()) << loaded.getWarnings().front();
    const Tile* tile = loaded.getTile(Position(100, 100, 7));
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(tile->ground, nullptr);
    EXPECT_EQ(tile->ground->getId(), grass);
    ASSERT_EQ(tile->items.size(), 3u);
    EXPECT_EQ(tile->items[0]->getId(), torch);
    EXPECT_EQ(tile->items[1]->getId(), coins);
    EXPECT_EQ(tile->items[1]->getStoredSubtype(), 9);
    const Container* bagRead = asContainer(*tile->items[2]);
    ASSERT_NE(bagRead, nullptr);
    ASSERT_EQ(bagRead->getContents().size(), 1u);
    EXPECT_EQ(bagRead->getContents()[0]->getStoredSubtype(), 7);

    // Progress went to the caller's front end, nothing to the installed one.
    EXPECT_EQ(frontEnd.loadBarsOpened, 2);
    EXPECT_EQ(frontEnd.loadBarsClosed, 2);
    EXPECT_TRUE(frontEnd.boxes.empty());
    EXPECT_EQ(installed->loadBarsOpened, 0);
    EXPECT_TRUE(installed->messages.empty());

    // The process's empty table knows no items.otb of version 3: read with
    // it, the same file raises the question, which the front end refuses.
    Map withProcessTables;
    EXPECT_FALSE(openMapFile(withProcessTables, path, false));
    EXPECT_EQ(withProcessTables.getError(), "Outdated items.otb, could not load map");
    ASSERT_EQ(installed->messages.size(), 1u);
}

TEST_F(OwnTablesTest, QuestionsOfTheReaderGoToTheCallersFrontEnd)
{
    OtbmBytes bytes;
    bytes.node(OTBM_ROOT).u32(2).u16(256).u16(256).u32(4).u32(20).node(OTBM_MAP_DATA);
    bytes.node(OTBM_TILE_AREA).u16(0).u16(0).u8(7).node(OTBM_TILE).u8(1).u8(2).u8(OTBM_ATTR_ITEM).u16(grass);
    const std::string path = folder.file("newer.otbm");
    writeFile(path, bytes.finish());

    frontEnd.answer = DIALOG_YES;
    Map map;
    ASSERT_TRUE(openMapFile(map, path, false, context())) << map.getError();
    ASSERT_EQ(frontEnd.boxes.size(), 1u);
    EXPECT_NE(frontEnd.boxes[0].find("items.otb"), std::string::npos);
    EXPECT_TRUE(installed->messages.empty());
    const Tile* tile = map.getTile(Position(1, 2, 7));
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(tile->ground, nullptr);
    EXPECT_EQ(tile->ground->getId(), grass);
}

TEST_F(OwnTablesTest, SpawnsNameCreaturesOfTheCallersTableWithItsSpawnTime)
{
    OtbmBytes bytes;
    bytes.head().u8(OTBM_ATTR_EXT_SPAWN_FILE).text("own-spawn.xml");
    bytes.node(OTBM_TILE_AREA).u16(0).u16(0).u8(7).node(OTBM_TILE).u8(22).u8(22).u8(OTBM_ATTR_ITEM).u16(grass);
    const std::string path = folder.file("own.otbm");
    writeFile(path, bytes.finish());
    writeFile(folder.file("own-spawn.xml"), R"(<spawns>
        <spawn centerx="22" centery="22" centerz="7" radius="1"><monster name="Rat" x="0" y="0"/></spawn>
    </spawns>)");

    Map map;
    ASSERT_TRUE(openMapFile(map, path, false, context())) << map.getError();
    const Tile* tile = map.getTile(Position(22, 22, 7));
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(tile->creature, nullptr);
    EXPECT_EQ(tile->creature->spawnTime, 77);
    EXPECT_NE(creatures.find("Rat"), nullptr);
    EXPECT_EQ(creatureTypes().find("Rat"), nullptr);
}

} // namespace
