/*
 * Drives the brushes for creatures, spawns, raw items, houses, house exits, waypoints and zone
 * flags against a small map built in memory, and checks what each leaves on a tile. A test usually
 * prepares a tile and the settings it depends on, asks canDrawAt, calls draw or erase, and reads
 * the tile back. House strokes also run on deep copies of tiles and on a plain BaseMap, because
 * door ids depend on what the brush can see there. The last test checks the brush registry, which
 * hands out the built-in brushes by name.
 */
#include "brush_fixture.h"

#include "editing/creature_brush.h"
#include "editing/flag_brush.h"
#include "editing/house_brush.h"
#include "editing/house_exit_brush.h"
#include "editing/raw_brush.h"
#include "editing/spawn_brush.h"
#include "editing/waypoint_brush.h"
#include "model/creature_type_table.h"
#include "model/door.h"
#include "model/house.h"
#include "model/item_type_table.h"
#include "model/waypoint.h"

namespace {

using Ids = std::vector<uint16_t>;

// Adds one monster type and one NPC type to the fixture. The creature table is emptied both before
// and after each test, so types from one test cannot reach the next, and the two pointers must not
// be used once the table is cleared.
class PlacementBrushTest : public BrushTest {
protected:
    PlacementBrushTest()
    {
        creatureTypes().clear();
        monster = addCreature("Rat", false);
        npc = addCreature("Sam", true);
    }
    ~PlacementBrushTest() override { creatureTypes().clear(); }

    // Goes through addMissing, then takes the missing flag off so that the type counts as a known
    // creature. The find cannot come back empty, since the name was added just before.
    CreatureType* addCreature(const std::string& name, bool isNpc)
    {
        creatureTypes().addMissing(name, isNpc);
        CreatureType* type = creatureTypes().find(name);
        type->missing = false;
        return type;
    }

    CreatureType* monster = nullptr;
    CreatureType* npc = nullptr;
};

TEST_F(PlacementBrushTest, WhereCreaturesMayStand)
{
    // The first four flags are the conditions and the last two the expected outcome. The
    // protection zone row is where the two kinds differ: the monster is refused and the NPC is
    // placed. The last row shows that a blocking tile refuses both even when the spawn rule is
    // lifted.
    const struct {
        const char* place;
        bool inSpawn;
        bool protectionZone;
        bool blocking;
        bool withoutSpawnAllowed;
        bool monsterPlaced;
        bool npcPlaced;
    } cases[] = {
        {"in a spawn", true, false, false, false, true, true},
        {"outside every spawn", false, false, false, false, false, false},
        {"outside a spawn, allowed", false, false, false, true, true, true},
        {"in a protection zone", true, true, false, false, false, true},
        {"on a blocking tile", true, false, true, true, false, false},
    };
    // A spawn two tiles away covers the tile while it is registered.
    Tile& centre = tileAt(10, 12);
    // Radius 2 from (10, 12) just reaches the tested tile at (10, 10).
    centre.spawn = std::make_unique<Spawn>(2);
    for (const auto& c : cases) {
        settings().setInteger(SettingId::ALLOW_CREATURES_WITHOUT_SPAWN, c.withoutSpawnAllowed);
        for (CreatureType* type : {monster, npc}) {
            CreatureBrush creatures(type);
            Tile& tile = tileAt(10, 10);
            // Drops the creature of the previous round, so that a refused draw leaves the tile
            // empty and cannot pass on an old result.
            tile.creature.reset();
            // The spawn is added or removed only when the coverage has to change. Two rounds share
            // each row, so without this check the second would register the same spawn again.
            const bool covered = tile.cell->getSpawnCount() > 0;
            if (c.inSpawn && !covered) {
                map.addSpawn(&centre);
            } else if (!c.inSpawn && covered) {
                map.removeSpawn(&centre);
            }
            tile.mapFlags = c.protectionZone ? TileMapFlag::protectionZone : 0;
            // A tile with neither ground nor items blocks; a plain ground does not.
            tile.ground = c.blocking ? nullptr : Item::create(10);
            // Runs after the ground was changed directly and before the brush looks at the tile,
            // so that the tile's derived state matches its new contents.
            tile.update();
            DrawArguments arguments;
            arguments.spawnTime = 45;
            creatures.draw(map, tile, arguments);
            const bool expected = type == monster ? c.monsterPlaced : c.npcPlaced;
            // Asked after the draw, so a creature already standing there must not change the
            // answer.
            EXPECT_EQ(creatures.canDrawAt(map, tile.getPosition()), expected) << c.place << " " << type->name;
            // Stops the test on a mismatch, because the checks below read through the creature
            // pointer.
            ASSERT_EQ(tile.creature != nullptr, expected) << c.place << " " << type->name;
            if (expected) {
                EXPECT_EQ(tile.creature->name, type->name);
                EXPECT_EQ(tile.creature->spawnTime, 45);
            }
        }
    }
    EXPECT_FALSE(CreatureBrush(monster).canDrawAt(map, Position(99, 99, 7)));
}

TEST_F(PlacementBrushTest, CreaturesReplaceAndErase)
{
    CreatureBrush rats(monster);
    CreatureBrush sams(npc);
    // Constructing the brush is enough to link it to its type; nothing else sets the pointer here.
    EXPECT_EQ(monster->brush, &rats);
    EXPECT_EQ(rats.getName(), "Rat");
    // Without a type the brush falls back to a generic name.
    EXPECT_EQ(CreatureBrush(nullptr).getName(), "Creature Brush");
    Tile& tile = tileAt(1, 1);
    Tile& centre = tileAt(1, 3);
    centre.spawn = std::make_unique<Spawn>(2);
    map.addSpawn(&centre);
    rats.draw(map, tile);
    sams.draw(map, tile);
    EXPECT_EQ(tile.creature->name, "Sam");
    // The rat brush removes Sam: erasing takes whatever creature is there and does not compare
    // types.
    rats.erase(map, tile);
    EXPECT_EQ(tile.creature, nullptr);
}

TEST_F(PlacementBrushTest, Spawns)
{
    SpawnBrush spawns;
    Tile& tile = tileAt(2, 2);
    // Unlike a creature, a spawn may be placed where no tile has been made yet.
    EXPECT_TRUE(spawns.canDrawAt(map, Position(50, 50, 7)));
    DrawArguments arguments;
    // A radius of 0 is raised to 1, the smallest a painted spawn gets.
    arguments.spawnRadius = 0;
    spawns.draw(map, tile, arguments);
    ASSERT_NE(tile.spawn, nullptr);
    EXPECT_EQ(tile.spawn->radius, 1);
    EXPECT_FALSE(spawns.canDrawAt(map, tile.getPosition()));
    // Painting over a spawn keeps its radius.
    arguments.spawnRadius = 5;
    spawns.draw(map, tile, arguments);
    EXPECT_EQ(tile.spawn->radius, 1);
    spawns.erase(map, tile);
    EXPECT_EQ(tile.spawn, nullptr);
    // The 3 in the context has to arrive as the spawn radius. The spawn was erased just before, so
    // the old radius cannot be kept.
    spawns.draw(map, tile, DrawArguments::fromContext(BrushContext{nullptr, nullptr, 3}));
    EXPECT_EQ(tile.spawn->radius, 3);
}

TEST_F(PlacementBrushTest, RawItems)
{
    // All three types are kept on top; 702 gets order 1, while 700 and 701 share order 2. The
    // replacing case below depends on that shared order.
    for (const uint16_t id : {700, 701, 702}) {
        ItemType& type = *itemTypes().findItemType(id);
        type.alwaysOnTop = true;
        type.topOrder = id == 702 ? 1 : 2;
    }
    itemTypes().findItemType(700)->editorSuffix = " (old)";
    RAWBrush raw(700);
    EXPECT_EQ(raw.getName(), "item 700:700 (old)");
    EXPECT_EQ(raw.getLookId(), 5700);
    EXPECT_EQ(RAWBrush(5).getName(), "RAWBrush");
    EXPECT_EQ(RAWBrush(5).getLookId(), 0);

    // Rebuilds the same pile for each call. 701 is added before 702, yet 702 comes first in the
    // results because its top order is lower. The leading 0 stands for the absent ground.
    const auto paint = [&](bool replacing, bool alt) {
        settings().setInteger(SettingId::RAW_LIKE_NERODA, replacing);
        Tile& tile = tileAt(3, 3);
        tile.items.clear();
        tile.addItem(Item::create(701));
        tile.addItem(Item::create(702));
        DrawArguments arguments;
        arguments.alt = alt;
        raw.draw(map, tile, arguments);
        return tileIds(tile);
    };
    EXPECT_EQ(paint(false, false), (Ids{0, 702, 701, 700}));
    // Replacing removes 701, which has the same top order as the painted 700, and leaves 702 with
    // its different order.
    EXPECT_EQ(paint(true, false), (Ids{0, 702, 700}));
    // Alt switches the replacing off for this draw, so the result equals the first one.
    EXPECT_EQ(paint(true, true), (Ids{0, 702, 701, 700}));

    Tile& tile = tileAt(3, 3);
    // The last paint left one 700 on the tile, so there are now two, and erase has to take both.
    tile.addItem(Item::create(700));
    raw.erase(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0, 702, 701}));
}

TEST_F(PlacementBrushTest, HouseDoorIdsNeverRepeat)
{
    settings().setInteger(SettingId::AUTO_ASSIGN_DOORID, 1);
    auto owned = std::make_unique<House>(&map);
    owned->id = 7;
    // Kept before ownership moves into the map's house list, which holds the house from then on.
    House* house = owned.get();
    map.houses().addHouse(std::move(owned));
    // A door of the house already on the map holds id 1.
    Tile& placed = tileAt(0, 0);
    placed.addItem(Item::create(900));
    static_cast<Door*>(placed.items[0])->setDoorId(1);
    house->addTile(&placed);

    HouseBrush houses;
    houses.setHouse(house);
    // The stroke paints copies: two doors on one, one more on another.
    auto first = tileAt(1, 0).deepCopy();
    first->addItem(Item::create(901));
    first->addItem(Item::create(902));
    auto second = tileAt(2, 0).deepCopy();
    second->addItem(Item::create(903));
    second->houseId = 3;
    houses.draw(map, *first);
    houses.draw(map, *second);
    const auto doorId = [](const Tile& tile, size_t index) { return static_cast<Door*>(tile.items[index])->getDoorId(); };
    EXPECT_EQ(doorId(*first, 0), 2);
    EXPECT_EQ(doorId(*first, 1), 3);
    EXPECT_EQ(doorId(*second, 0), 4);
    EXPECT_EQ(first->houseId, 7u);
    EXPECT_TRUE(first->isProtectionZone());

    // A tile of another house gets every door renumbered; one of no house
    // only its doors without an id.
    houses.beginStroke();
    second->houseId = 3;
    houses.draw(map, *second);
    EXPECT_EQ(doorId(*second, 0), 2);
    // The id 2 was given out earlier in this same stroke, so the next draw moves the door on to 3.
    houses.draw(map, *second);
    EXPECT_EQ(doorId(*second, 0), 3);

    // Erasing keeps the items, clears the house and the doors' ids.
    houses.erase(map, *second);
    EXPECT_EQ(second->houseId, 0u);
    EXPECT_FALSE(second->isProtectionZone());
    EXPECT_EQ(tileIds(*second), (Ids{0, 903}));
    EXPECT_EQ(doorId(*second, 0), 0);
}

TEST_F(PlacementBrushTest, HouseBrushOptions)
{
    // Only 700 can be moved, so it is the one item that the removal option takes away.
    itemTypes().findItemType(700)->moveable = true;
    itemTypes().findItemType(701)->moveable = false;
    itemTypes().findItemType(900)->moveable = false;
    HouseBrush houses;
    BaseMap buffer;
    Tile& tile = *buffer.getOrCreateTile(0, 0, 7);
    tile.addItem(Item::create(700));
    tile.addItem(Item::create(701));
    tile.addItem(Item::create(900));
    // Without a house the tile still becomes a protection zone of house 0.
    settings().setInteger(SettingId::HOUSE_BRUSH_REMOVE_ITEMS, 1);
    settings().setInteger(SettingId::AUTO_ASSIGN_DOORID, 1);
    houses.draw(buffer, tile);
    EXPECT_TRUE(tile.isProtectionZone());
    EXPECT_EQ(tile.houseId, 0u);
    EXPECT_EQ(tileIds(tile), (Ids{0, 701, 900}));
    // Outside a Map (the copy buffer) no door ids are given.
    House house(nullptr);
    house.id = 4;
    houses.setHouse(&house);
    houses.draw(buffer, tile);
    // The door is at index 1 because 700 was removed and 701 now comes first. Its id stays 0
    // although automatic ids are switched on.
    EXPECT_EQ(static_cast<Door*>(tile.items[1])->getDoorId(), 0);
    EXPECT_EQ(houses.getHouseId(), 4u);
}

TEST_F(PlacementBrushTest, ExitsWaypointsAndFlags)
{
    HouseExitBrush exits;
    Tile& ground = tileAt(0, 0);
    ground.addItem(Item::create(10));
    Tile& bare = tileAt(1, 0);
    EXPECT_TRUE(exits.canDrawAt(map, ground.getPosition()));
    EXPECT_FALSE(exits.canDrawAt(map, bare.getPosition()));
    ground.houseId = 2;
    EXPECT_FALSE(exits.canDrawAt(map, ground.getPosition()));
    // Undoes the house id, so that the next refusal can come only from the unpassable item.
    ground.houseId = 0;
    types.add(800).unpassable = true;
    ground.addItem(Item::create(800));
    ground.update();
    EXPECT_FALSE(exits.canDrawAt(map, ground.getPosition()));
    ground.items.clear();
    ground.update();

    WaypointBrush waypoints;
    Waypoint temple{"Temple", Position(1, 2, 7)};
    waypoints.setWaypoint(&temple);
    EXPECT_EQ(waypoints.getWaypointName(), "Temple");
    waypoints.setWaypoint(nullptr);
    EXPECT_EQ(waypoints.getWaypointName(), "");

    FlagBrush noLogout(TileMapFlag::noLogout);
    EXPECT_TRUE(noLogout.canDrawAt(map, ground.getPosition()));
    EXPECT_FALSE(noLogout.canDrawAt(map, bare.getPosition()));
    noLogout.draw(map, ground);
    // The draw itself skips a tile without ground; the caller need not ask canDrawAt first.
    noLogout.draw(map, bare);
    EXPECT_EQ(ground.mapFlags, TileMapFlag::noLogout);
    EXPECT_EQ(bare.mapFlags, 0);
    // Both flags are set by hand to show that erase clears just its own bit and does so even
    // without ground.
    bare.mapFlags = TileMapFlag::noLogout | TileMapFlag::pvpZone;
    noLogout.erase(map, bare);
    EXPECT_EQ(bare.mapFlags, TileMapFlag::pvpZone);
}

TEST_F(PlacementBrushTest, BuiltinBrushesAreFoundByTheirNames)
{
    brushRegistry().initBuiltinBrushes();
    const BuiltinBrushes& builtins = brushRegistry().builtins();
    // Listed in the order of creation: each id must be greater than the one before it, and the
    // first greater than 0.
    const std::pair<const char*, Brush*> named[] = {
        {"Spawn Brush", builtins.spawn},
        {"House Brush", builtins.house},
        {"House Exit Brush", builtins.houseExit},
        {"Waypoint Brush", builtins.waypoint},
        {"PZ brush (0x01)", builtins.protectionZone},
        {"No combat zone brush (0x04)", builtins.noCombatZone},
        {"No logout zone brush (0x08)", builtins.noLogoutZone},
        {"PVP Zone brush (0x10)", builtins.pvpZone},
    };
    uint32_t previousId = 0;
    for (const auto& [name, builtin] : named) {
        ASSERT_NE(builtin, nullptr) << name;
        EXPECT_EQ(brushRegistry().getBrush(name), builtin);
        EXPECT_GT(builtin->getId(), previousId) << name;
        previousId = builtin->getId();
    }
    EXPECT_EQ(builtins.pvpZone->getLookId(), -982);
    EXPECT_EQ(FlagBrush(0x02).getName(), "Unknown flag brush");
    // Clearing must also reset the built-in pointers, which would otherwise point at brushes that
    // are gone.
    brushRegistry().clear();
    EXPECT_EQ(brushRegistry().builtins().spawn, nullptr);
}

} // namespace
