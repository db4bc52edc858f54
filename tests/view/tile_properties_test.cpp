// Opening the properties of a map tile: the window the tile's contents
// call for, on a copy of the tile, and OK recorded as one undo step of kind
// change properties while Cancel leaves the map and its history as they
// were.
#include "view/core/tile_properties.h"
#include "view/core/map_popup_commands.h"
#include "view/core/map_popup_entries.h"

#include "editing/action_queue.h"
#include "editing/batch_action.h"
#include "editing/copy_buffer.h"
#include "editing/map_document.h"
#include "model/creature.h"
#include "model/item.h"
#include "model/loaded_release.h"
#include "model/map.h"
#include "model/settings.h"
#include "model/spawn.h"
#include "model/tile.h"
#include "shell/core/workbench.h"
#include "support/scoped_item_types.h"
#include "support/scoped_settings.h"
#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t GROUND = 100;
constexpr uint16_t STONE = 101;
constexpr uint16_t TORCH = 102;

// Records which window was asked for and edits what it is handed: the
// spawn's radius, the creature's spawn time or the item's action id.
class RecordingWindows : public TilePropertiesWindows {
public:
    bool editSpawn(Map&, Tile& copy, Spawn& spawn) override
    {
        opened.push_back("spawn");
        spawn.radius = 7;
        return answer(copy);
    }
    bool editCreature(Map&, Tile& copy, Creature& creature) override
    {
        opened.push_back("creature " + creature.name);
        creature.spawnTime = 90;
        return answer(copy);
    }
    bool editItem(Map&, Tile& copy, Item& item) override
    {
        opened.push_back("item " + std::to_string(item.getId()));
        item.setActionId(555);
        return answer(copy);
    }

    // The answer given by each window: true stands for OK, false for Cancel.
    bool ok = true;
    std::vector<std::string> opened;
    // Kept only to compare addresses; a copy may be gone once the edit has returned, so these are
    // not to be read through.
    std::vector<const Tile*> copies;

private:
    bool answer(const Tile& copy)
    {
        copies.push_back(&copy);
        return ok;
    }
};

class TileProperties : public ::testing::Test {
protected:
    static constexpr int SAMPLE_RELEASE = 20;

    TileProperties()
    {
        // The release is set before the document and the items are made, so that they are created
        // under it.
        settings().setInteger(SettingId::DEFAULT_CLIENT_VERSION, SAMPLE_RELEASE);
        setLoadedClientReleaseId(SAMPLE_RELEASE);
        document = std::make_unique<MapDocument>(copyBuffer);
        types.add(GROUND).group = ItemGroup::Ground;
        types.add(STONE);
        types.add(TORCH);
        tile = document->getMap().getOrCreateTile(Position(10, 10, 7));
        tile->addItem(Item::create(GROUND));
        tile->addItem(Item::create(STONE));
        tile->addItem(Item::create(TORCH));
        tile->update();
        // Filling the tile counts as a change to the map, so the mark is cleared to let a test see
        // whether the edit itself set it.
        document->getMap().clearChanged();
    }
    ~TileProperties() override
    {
        // The document goes first, while the release it was made under is still loaded.
        document.reset();
        setLoadedClientReleaseId(0);
    }

    // Looks the tile up afresh each time, because an accepted edit works on a copy and the tile at
    // this position may then be another object than the one the fixture's pointer names.
    const Tile& mapTile() const { return *document->getMap().getTile(Position(10, 10, 7)); }

    ScopedDefaultSettings settings_;
    ScopedScriptedFrontEnd frontEnd_;
    ScopedItemTypes types;
    // Declared before the document, which is built with it and is therefore destroyed first.
    CopyBuffer copyBuffer;
    std::unique_ptr<MapDocument> document;
    Tile* tile = nullptr;
    RecordingWindows windows;
};

} // namespace

TEST_F(TileProperties, TheShownSpawnComesFirstThenTheShownCreatureThenTheItem)
{
    tile->spawn = std::make_unique<Spawn>(3);
    tile->creature = std::make_unique<Creature>("rat");
    // The ground is not in items, so index 0 is the stone. With the torch above it unselected, Top
    // and TopSelected lead to different items.
    tile->items[0]->select();
    // The tile has a spawn, a creature and items throughout; only what is shown changes. The first
    // flag is for spawns and the second for creatures, so hiding the spawn lets the creature
    // through, and hiding both leaves the item.
    const struct {
        ShownThings shown;
        PropertiesItem item;
        const char* opened;
    } cases[] = {
        {{true, true}, PropertiesItem::Top, "spawn"},
        {{false, true}, PropertiesItem::Top, "creature rat"},
        {{false, false}, PropertiesItem::Top, "item 102"},
        {{false, false}, PropertiesItem::TopSelected, "item 101"},
    };
    windows.ok = false;
    for (const auto& c : cases) {
        // One recorder serves all cases, so the earlier window has to be dropped before the exact
        // comparison.
        windows.opened.clear();
        EXPECT_FALSE(editTileProperties(*document, *tile, c.item, c.shown, windows));
        EXPECT_EQ(windows.opened, std::vector<std::string>{c.opened});
        // Never the map's own tile.
        EXPECT_NE(windows.copies.back(), tile);
    }
    // The windows wrote 7, 90 and 555 into their copies; the map still has the values from before.
    EXPECT_EQ(tile->spawn->radius, 3);
    EXPECT_EQ(tile->creature->spawnTime, 0);
    EXPECT_EQ(tile->items[1]->getActionId(), 0);
    EXPECT_EQ(document->getActionQueue().size(), 0u);
    EXPECT_FALSE(document->getMap().hasChanged());
}

TEST_F(TileProperties, OkIsOneChangePropertiesStepThatUndoTakesBack)
{
    tile->spawn = std::make_unique<Spawn>(3);
    ASSERT_TRUE(editTileProperties(*document, *tile, PropertiesItem::Top, {true, true}, windows));
    ActionQueue& history = document->getActionQueue();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.getBatch(0).getKind(), ActionKind::changeProperties);
    EXPECT_EQ(mapTile().spawn->radius, 7);
    EXPECT_TRUE(document->getMap().hasChanged());

    // With spawns and creatures hidden, the same tile now leads to its top item, the torch. This
    // gives a second step of a different sort of edit on one tile.
    ASSERT_TRUE(editTileProperties(*document, mapTile(), PropertiesItem::Top, {false, false}, windows));
    EXPECT_EQ(history.size(), 2u);
    EXPECT_EQ(mapTile().items.back()->getActionId(), 555);
    // Steps come back one at a time, newest first: the action id returns to 0 while the radius
    // stays 7, and the next undo brings the radius back to 3.
    history.undo();
    EXPECT_EQ(mapTile().items.back()->getActionId(), 0);
    EXPECT_EQ(mapTile().spawn->radius, 7);
    history.undo();
    EXPECT_EQ(mapTile().spawn->radius, 3);
}

TEST_F(TileProperties, ATileWithNothingToEditOpensNoWindow)
{
    Tile* bare = document->getMap().getOrCreateTile(Position(11, 10, 7));
    // Showing spawns and creatures is not enough: this tile has neither, and no item to fall back
    // on.
    EXPECT_FALSE(editTileProperties(*document, *bare, PropertiesItem::Top, {true, true}, windows));
    // Nothing selected on the tile.
    EXPECT_FALSE(editTileProperties(*document, *tile, PropertiesItem::TopSelected, {true, true}, windows));
    // Checked after both calls, so it covers the empty tile and the one without a selection.
    EXPECT_TRUE(windows.opened.empty());
}

TEST_F(TileProperties, ThePopupsPropertiesEditsTheHighestSelectedItemOfTheOneSelectedTile)
{
    Tile* other = document->getMap().getOrCreateTile(Position(12, 10, 7));
    other->addItem(Item::create(STONE));
    Selection& selection = document->getSelection();
    selection.start();
    // Selects the stone beneath the torch, so editing item 101 shows that the selection decides
    // and not the top of the stack.
    selection.addItem(tile, tile->items[0]);
    selection.finish();
    Workbench& bench = workbench();
    const MapPopupTargets targets{bench.maps(), bench.palettes(), SELECTION_MODE, &windows, {true, true}};
    // Counted after selecting, so that steps the selection itself may add do not affect the check
    // for exactly one more.
    const size_t steps = document->getActionQueue().size();
    runMapPopupCommand(*document, MapPopupId::PROPERTIES, 7, Position(10, 10, 7), targets);
    EXPECT_EQ(windows.opened, std::vector<std::string>{"item 101"});
    ASSERT_EQ(document->getActionQueue().size(), steps + 1);
    EXPECT_EQ(mapTile().items[0]->getActionId(), 555);

    // Two selected tiles: no window.
    selection.start();
    // The first tile is still selected, so adding this one makes two.
    selection.addTile(other);
    selection.finish();
    ASSERT_EQ(selection.size(), 2u);
    runMapPopupCommand(*document, MapPopupId::PROPERTIES, 7, Position(10, 10, 7), targets);
    // The list was not cleared, so the single entry is the window opened by the first command.
    EXPECT_EQ(windows.opened.size(), 1u);
}
