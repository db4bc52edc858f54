/*
 * Fills a Map from a seeded random stream with towns, tiles, items, houses, spawns and waypoints,
 * and can save one as a file for the editor. buildSampleMap hands the map and options to a
 * SampleMapBuilder, whose steps draw from one shared generator, so adding, dropping or moving a
 * draw changes what comes after it for the same seed. The item type table is global and has to be
 * filled before building: installSampleMapItemTypes does so with our own types, while
 * writeSampleClientMap loads the sample client's types, builds, lays borders and saves.
 */
#include "model/loaded_release.h"
#include "sample/sample_map.h"

#include "files/iomap_otbm.h"
#include "model/container.h"
#include "model/creature.h"
#include "model/depot.h"
#include "model/door.h"
#include "model/item.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/teleport.h"
#include "model/tile.h"
#include "sample/sample_items.h"
#include "sample/sample_map_borders.h"
#include "sample/sample_map_scenery.h"

#include <wx/filename.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

// A small deterministic generator of our own, so sample maps never depend on
// the editor's global random state.
class SampleRandom {
public:
    // The multiplier is odd, so two different seeds give two different states. The 1 added gives
    // seed 0 the state 1, since shifting and xoring a state of 0 would return 0 for ever.
    explicit SampleRandom(uint32_t seed) : state_(seed * 2654435761u + 1) {}

    // A 32-bit xorshift: the new state is also the number returned, and a state other than 0 never
    // turns into 0.
    uint32_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // 0 to bound - 1.
    int below(int bound) { return bound <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(bound)); }
    // Takes one draw whatever the percentage: 0 never holds and 100 always does, as below(100)
    // ends at 99. Callers that must not use up a draw test the percentage first.
    bool chance(int percent) { return below(100) < percent; }

private:
    uint32_t state_;
};

// Puts a fresh type into the slot of the id, replacing what was there. The reference returned is
// to the heap object that the slot owns, not to the slot, so it stays good while later calls grow
// the table.
ItemType& addType(uint16_t id, ItemGroup group, ItemKind kind = ItemKind::None)
{
    std::unique_ptr<ItemType>& slot = itemTypes().grow(id);
    slot = std::make_unique<ItemType>();
    slot->id = id;
    slot->clientId = static_cast<uint16_t>(id);
    slot->group = group;
    slot->kind = kind;
    // Keeps the highest id, so types can be added in any order.
    itemTypes().maxItemId = std::max(itemTypes().maxItemId, id);
    return *slot;
}

// Holds references to the map and the options, so both must outlive it. The random state and the
// next unique id carry over from step to step, and a second build() would go on from them instead
// of starting again.
class SampleMapBuilder {
public:
    SampleMapBuilder(Map& map, const SampleMapOptions& options)
        : map_(map), options_(options), random_(options.seed)
    {
    }

    void build();

private:
    bool holdsWaypoints() const { return options_.everything || options_.otbmVersion >= 2; }
    bool holdsCustomAttributes() const { return options_.everything || options_.otbmVersion >= 3; }

    void buildTowns();
    void buildTile(int x, int y, int z);
    std::unique_ptr<Item> makeItem(int depth);
    void giveAttributes(Item& item);
    void buildHouses();
    void buildSpawns();
    void buildWaypoints();
    Position randomPosition(int floor);

    Map& map_;
    const SampleMapOptions& options_;
    SampleRandom random_;
    int nextUniqueId_ = 1000;
};

// The tiles must be there before the scenery, houses and spawns, since these look tiles up and
// skip positions that have none.
void SampleMapBuilder::build()
{
    // The minor version is read from the item type table, another reason to fill the table before
    // building.
    map_.setVersion(MapVersion{options_.otbmVersion, itemTypes().minorVersion});
    // The size reaches to the far edge of the rectangle, not just across it: origin 100 and width
    // 48 need 148, which is then raised to the smallest size, 256.
    map_.setWidth(std::max(options_.originX + options_.width, smallestSampleMapSize));
    map_.setHeight(std::max(options_.originY + options_.height, smallestSampleMapSize));
    map_.setDescription("A sample map of " + std::to_string(options_.width) + " x " +
                        std::to_string(options_.height) + " tiles");
    map_.setSpawnFilename("sample-spawn.xml");
    map_.setHouseFilename("sample-house.xml");
    buildTowns();
    // Floors stop at 15 however many are asked for: 2 floors give 7 and 8, and 12 floors give the
    // nine from 7 to 15.
    for (int z = 7; z < 7 + options_.floors && z <= 15; ++z) {
        for (int y = options_.originY; y < options_.originY + options_.height; ++y) {
            for (int x = options_.originX; x < options_.originX + options_.width; ++x) {
                buildTile(x, y, z);
            }
        }
    }
    // Takes nothing from random_, so this step does not shift the numbers that houses, spawns and
    // waypoints draw after it.
    if (options_.bordered) {
        laySampleScenery(map_, options_);
    }
    buildHouses();
    buildSpawns();
    if (holdsWaypoints()) {
        buildWaypoints();
    }
}

// Origin 100 and width 48 give an x from 100 to 147. The position may have no tile, because
// emptyPercent leaves some out, so a caller that needs a tile has to look it up.
Position SampleMapBuilder::randomPosition(int floor)
{
    return Position(options_.originX + random_.below(options_.width),
                    options_.originY + random_.below(options_.height), floor);
}

void SampleMapBuilder::buildTowns()
{
    // Ids start at 1, which buildHouses relies on when it shares its houses out among the towns.
    for (int i = 1; i <= options_.towns; ++i) {
        auto town = std::make_unique<Town>(static_cast<uint32_t>(i));
        town->setName("Town " + std::to_string(i));
        // Drawn before any tile is built, so nothing here checks that the temple stands on one.
        town->temple = randomPosition(7);
        map_.towns().addTown(std::move(town));
    }
}

void SampleMapBuilder::buildTile(int x, int y, int z)
{
    // The test for 0 comes first so that a map without gaps spends no draw here.
    if (options_.emptyPercent > 0 && random_.chance(options_.emptyPercent)) {
        return;
    }
    Tile* tile = map_.getOrCreateTile(x, y, z);
    // One roll decides both ground and border. 0 to 69 give the first ground and 70 to 99 the
    // other, if there is one; 0 to 7 add the border, which therefore lies on the first ground
    // only.
    const int roll = random_.below(100);
    const SampleMapItems& ids = options_.items;
    tile->addItem(Item::create(roll < 70 || ids.otherGround == 0 ? ids.ground : ids.otherGround));
    if (roll < 8 && ids.border != 0) {
        // With our own types the ground comes back from the border that names it.
        tile->addItem(Item::create(ids.border));
    }
    if (random_.chance(4)) {
        // The shift binds tighter than the mask, so one bit is picked and then filtered: a draw of
        // 3 gives 8, which 0x1D keeps, while a draw of 1 gives 2, which it removes, leaving the
        // flags at 0.
        tile->mapFlags = static_cast<uint16_t>(1 << random_.below(5) & 0x1D);
    }
    const int items = random_.chance(options_.itemTilePercent) ? 1 + random_.below(3) : 0;
    for (int i = 0; i < items; ++i) {
        tile->addItem(makeItem(0));
    }
    tile->update();
}

// Draws a kind, creates the item with a random count or id where the kind has one, then passes it
// to giveAttributes. Bags call back into this method for their contents.
std::unique_ptr<Item> SampleMapBuilder::makeItem(int depth)
{
    const SampleMapItems& ids = options_.items;
    // From depth 3 on, the draw stops at 6, which leaves out the bag (7) and the plain rock (8).
    // Bags thus occur at depths 0, 1 and 2, nest three deep at most, and the recursion ends.
    const int kind = random_.below(depth > 2 ? 7 : 9);
    std::unique_ptr<Item> item;
    switch (kind) {
    case 0:
        item = Item::create(ids.coins, static_cast<uint16_t>(1 + random_.below(100)));
        break;
    case 1:
        // Starts at 0 and ends at 10, unlike coins, splashes and wands, which start at 1.
        item = Item::create(ids.bottle, static_cast<uint16_t>(random_.below(11)));
        break;
    case 2:
        item = Item::create(ids.splash, static_cast<uint16_t>(1 + random_.below(10)));
        break;
    case 3:
        item = Item::create(ids.wand, static_cast<uint16_t>(1 + random_.below(50)));
        break;
    case 4:
        item = Item::create(ids.door);
        // The cast gives null both for a missing item and for one that is no Door; the id and its
        // draw are then skipped. Depot and bag work the same way.
        if (auto* door = dynamic_cast<Door*>(item.get())) {
            door->setDoorId(static_cast<uint8_t>(random_.below(4)));
        }
        break;
    case 5:
        item = Item::create(ids.depot);
        if (auto* depot = dynamic_cast<Depot*>(item.get())) {
            depot->setDepotId(static_cast<uint8_t>(random_.below(3)));
        }
        break;
    case 6: {
        item = Item::create(ids.teleport);
        // Drawn outside the test below, so this case uses the same draws whether or not a teleport
        // was created.
        const Position destination = randomPosition(7);
        if (auto* teleport = dynamic_cast<Teleport*>(item.get())) {
            teleport->setDestination(destination.x, destination.y, destination.z);
        }
        break;
    }
    case 7:
        item = Item::create(ids.bag);
        if (auto* bag = dynamic_cast<Container*>(item.get())) {
            const int contents = random_.below(4);
            for (int i = 0; i < contents; ++i) {
                bag->addItem(makeItem(depth + 1));
            }
        }
        break;
    default:
        break;
    }
    // Catches kind 8 as well as kinds for which create gave nothing. The item is dereferenced
    // next, so ids.rock must be a type that can be created.
    if (!item) {
        item = Item::create(ids.rock);
    }
    giveAttributes(*item);
    return item;
}

// The attributes are drawn independently, so one item may get several of them or none, even after
// it has passed the first test.
void SampleMapBuilder::giveAttributes(Item& item)
{
    // At 100 percent the test is settled without a draw.
    if (options_.attributeItemPercent < 100 && !random_.chance(options_.attributeItemPercent)) {
        return;
    }
    if (random_.chance(6)) {
        item.setActionId(static_cast<uint16_t>(100 + random_.below(1000)));
    }
    // Unique ids are counted up from 1000 instead of drawn, so that two items do not get the same
    // one by chance. The count goes up only when an id is given out.
    if (random_.chance(3)) {
        item.setUniqueId(static_cast<uint16_t>(nextUniqueId_++));
    }
    if (random_.chance(3)) {
        item.setText("Written " + std::to_string(random_.below(100000)) + " \xC3\xA4\xFE\xFF\xFD");
    }
    if (random_.chance(2)) {
        item.setDescription("Described " + std::to_string(random_.below(1000)));
    }
    // The version is tested before the chance, so a map that cannot hold custom attributes spends
    // no draws on them.
    if (holdsCustomAttributes() && random_.chance(3)) {
        // From -500 to 499, so negative numbers get stored too.
        item.setIntegerAttribute("weight", random_.below(1000) - 500);
        item.setStringAttribute("owner", "Someone " + std::to_string(random_.below(50)));
        AttributeValue chance;
        // Eighths from 0 to 12.375, which a float holds exactly, so a value read back can be
        // compared for equality.
        chance.setFloat(static_cast<float>(random_.below(100)) / 8.0f);
        item.setAttribute("chance", chance);
        AttributeValue locked;
        locked.setBoolean(random_.chance(50));
        item.setAttribute("locked", locked);
    }
}

void SampleMapBuilder::buildHouses()
{
    const int side = 4;
    for (int i = 1; i <= options_.houses; ++i) {
        auto house = std::make_unique<House>(&map_);
        // Ids go 3, 6, 9, so they have gaps and differ from the house's place in the list.
        house->id = static_cast<uint32_t>(i * 3);
        // The quotes, angle brackets and ampersand have to be escaped in XML, and the first letter
        // is outside ASCII.
        house->name = "House " + std::to_string(i) + " \"Ünder <the> hill\" & co";
        house->rent = 100 * i;
        // Goes round the towns: with two of them, houses 1 to 4 get 1, 2, 1, 2. The max keeps the
        // remainder from dividing by zero when there are no towns.
        house->townId = static_cast<uint32_t>(1 + (i - 1) % std::max(options_.towns, 1));
        house->guildhall = i % 3 == 0;
        // Taken before the move, which leaves the unique_ptr empty; the map owns the house from
        // then on.
        House* placed = house.get();
        map_.houses().addHouse(std::move(house));
        // With the default options house 1 gets the corner 100 + 7 % 44 = 107, 100 + 5 % 36 = 105.
        // In a rectangle wider than a house, the remainder ends at width - side - 1, so the column
        // east of the house, where the exit goes, is still inside.
        const int cornerX = options_.originX + (i * 7) % std::max(options_.width - side, 1);
        const int cornerY = options_.originY + (i * 5) % std::max(options_.height - side, 1);
        for (int y = cornerY; y < cornerY + side; ++y) {
            for (int x = cornerX; x < cornerX + side; ++x) {
                Tile* tile = map_.getTileAt(x, y, 7);
                // Where houses overlap, the tile stays with the one placed first, so a later house
                // can have fewer than 16 tiles. Missing tiles shrink it too.
                if (tile && tile->houseId == 0) {
                    placed->addTile(tile);
                    // Added to the flags that buildTile may have drawn, not put in their place.
                    tile->mapFlags |= TileMapFlag::protectionZone;
                }
            }
        }
        placed->setExit(Position(cornerX + side, cornerY, 7), map_);
    }
}

// The number of spawns is a number of tries: a position without a tile, or with a spawn already,
// is passed over and not drawn again.
void SampleMapBuilder::buildSpawns()
{
    // The sample client's creatures, so that its maps name no missing ones.
    static const char* const names[] = {"Rat", "Giant", "Mimic", "Citizen", "Rat"};
    for (int i = 0; i < options_.spawns; ++i) {
        // Takes the floors in turn: with two of them, 7, 8, 7, 8.
        const int floor = 7 + i % std::max(options_.floors, 1);
        const Position centre = randomPosition(floor);
        Tile* tile = map_.getTile(centre);
        if (!tile || tile->spawn) {
            continue;
        }
        const int radius = 1 + random_.below(4);
        // Has to be on the tile before addSpawn, which is given the tile and not the spawn.
        tile->spawn = std::make_unique<Spawn>(radius);
        map_.addSpawn(tile);
        const int creatures = 1 + random_.below(4);
        for (int c = 0; c < creatures; ++c) {
            // A radius of 2 gives below(5) - 2, so offsets from -2 to 2. The place may lie outside
            // the rectangle or be taken; that creature is then dropped, so a spawn can end up with
            // fewer than were drawn.
            const Position at(centre.x + random_.below(2 * radius + 1) - radius,
                              centre.y + random_.below(2 * radius + 1) - radius, floor);
            Tile* creatureTile = map_.getTile(at);
            if (creatureTile && !creatureTile->creature) {
                // Rat stands twice in the list, so it comes up two times in five.
                auto creature = std::make_unique<Creature>(names[random_.below(5)]);
                // From 30 to 300 in steps of 30.
                creature->spawnTime = 30 + 30 * random_.below(10);
                creatureTile->creature = std::move(creature);
            }
        }
    }
}

void SampleMapBuilder::buildWaypoints()
{
    for (int i = 0; i < options_.waypoints; ++i) {
        auto waypoint = std::make_unique<Waypoint>();
        waypoint->name = "Waypoint " + std::to_string(i);
        waypoint->position = randomPosition(7);
        map_.waypoints().addWaypoint(std::move(waypoint));
    }
}

} // namespace

void installSampleMapItemTypes()
{
    ItemTypeTable& table = itemTypes();
    table.clear();
    table.majorVersion = 3;
    table.minorVersion = 20;
    addType(SampleMapItem::grass, ItemGroup::Ground).name = "grass";
    addType(SampleMapItem::stone, ItemGroup::Ground).name = "stone floor";
    ItemType& border = addType(SampleMapItem::grassBorder, ItemGroup::None);
    border.name = "grass border";
    border.isBorder = true;
    border.alwaysOnTop = true;
    border.topOrder = 1;
    // The border names its ground and the next line flags that ground in return, so the two must
    // change together. Grass has to be added before this, as the result of findItemType is
    // dereferenced unchecked.
    border.groundEquivalent = SampleMapItem::grass;
    table.findItemType(SampleMapItem::grass)->isGroundEquivalent = true;
    ItemType& coins = addType(SampleMapItem::coins, ItemGroup::None);
    coins.name = "gold coin";
    coins.stackable = true;
    coins.pickupable = true;
    addType(SampleMapItem::bottle, ItemGroup::Fluid).name = "bottle";
    ItemType& splash = addType(SampleMapItem::splash, ItemGroup::Splash);
    splash.name = "splash";
    splash.alwaysOnTop = true;
    splash.topOrder = 3;
    ItemType& bag = addType(SampleMapItem::bag, ItemGroup::Container, ItemKind::Container);
    bag.name = "bag";
    bag.volume = 8;
    addType(SampleMapItem::teleport, ItemGroup::Teleport, ItemKind::Teleport).name = "magic forcefield";
    addType(SampleMapItem::door, ItemGroup::Door, ItemKind::Door).name = "door";
    addType(SampleMapItem::depot, ItemGroup::None, ItemKind::Depot).name = "depot chest";
    ItemType& wand = addType(SampleMapItem::wand, ItemGroup::None);
    wand.name = "wand";
    wand.clientCharges = true;
    addType(SampleMapItem::rock, ItemGroup::None).name = "rock";
}

// The builder lives for this one statement, so its references cannot outlast the arguments.
void buildSampleMap(Map& map, const SampleMapOptions& options)
{
    SampleMapBuilder(map, options).build();
}

// Works back from the wanted tiles to a near-square rectangle with room for the gaps. For
// 1,000,000 tiles: 1,176,471 positions, 1085 x 1085 cells, 875 houses and 1000 spawns.
SampleMapOptions largeSampleMapOptions(uint64_t tileCount)
{
    SampleMapOptions options;
    options.floors = 1;
    options.originX = 0;
    options.originY = 0;
    options.emptyPercent = 15;
    options.itemTilePercent = 10;
    options.attributeItemPercent = 1;
    // Enough positions for the tiles that are left out too.
    const uint64_t positions = tileCount * 100 / (100 - options.emptyPercent) + 1;
    // Rounded up here and again for the height, so the rectangle holds at least the positions
    // wanted until the cap applies. With the origin at 0, a cap of 65536 keeps coordinates within
    // 16 bits.
    options.width = static_cast<int>(std::min<uint64_t>(std::ceil(std::sqrt(double(positions))), 65536));
    options.height = static_cast<int>(std::min<uint64_t>((positions + options.width - 1) / options.width, 65536));
    // A house covers 16 tiles.
    options.houses = static_cast<int>(std::max<uint64_t>(tileCount * 14 / 1000 / 16, 2));
    options.towns = 8;
    options.spawns = static_cast<int>(std::max<uint64_t>(tileCount / 1000, 4));
    options.waypoints = 50;
    return options;
}

// Looks the ids up by name. Kinds set to 0 need no special case in the builder: buildTile skips a
// border of 0, and makeItem puts a rock where no item could be created.
SampleMapItems sampleClientMapItems()
{
    SampleMapItems items;
    items.ground = sampleServerId("grass");
    items.otherGround = sampleServerId("dirt");
    items.border = 0;
    items.coins = sampleServerId("gold coin");
    items.bottle = sampleServerId("vial");
    items.splash = 0;
    items.bag = sampleServerId("parcel");
    items.teleport = 0;
    items.door = sampleServerId("stone wall horizontal door");
    items.depot = 0;
    items.wand = 0;
    items.rock = sampleServerId("stone");
    return items;
}

// Options are taken by value because the item ids are replaced below. The scratch folder lies
// beside the target file and is removed on failure as well as success, but the global item type
// table keeps the sample client's types after the call.
bool writeSampleClientMap(const std::string& path, SampleMapOptions options, std::string& error)
{
    // The item types come from the sample client's own files.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path() / ".sample-items";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::vector<std::string> warnings;
    itemTypes().clear();
    // Stops at the first step that fails, and the order matters: the files must be written before
    // they are read.
    const bool typesLoaded = writeSampleItems(folder.string(), 20) &&
                             itemTypes().loadFromOtb((folder / "items.otb").string(), error, warnings) &&
                             itemTypes().loadFromXml((folder / "items.xml").string(), error);
    if (!typesLoaded) {
        std::filesystem::remove_all(folder, ignored);
        return false;
    }
    // Reads the minor version, so it has to come after the types are loaded.
    setLoadedClientReleaseId(static_cast<int>(itemTypes().minorVersion));
    options.items = sampleClientMapItems();
    if (options.bordered) {
        // A user's map is grass with the scenery's grounds, and its doors
        // stand in walls, not on their own.
        options.items.otherGround = 0;
        options.items.door = 0;
    }
    Map map;
    buildSampleMap(map, options);
    // A map that wants no borders counts as done. The folder is removed only after this, since the
    // materials are written into it.
    const bool bordered = !options.bordered || borderizeWithSampleMaterials(map, folder.string(), error);
    std::filesystem::remove_all(folder, ignored);
    if (!bordered) {
        return false;
    }
    // Replaces the names that build() set, so the side files go with the map: garden.otbm gets
    // garden-spawn.xml and garden-house.xml.
    const std::string stem = std::filesystem::path(path).stem().string();
    map.setSpawnFilename(stem + "-spawn.xml");
    map.setHouseFilename(stem + "-house.xml");
    IOMapOTBM io(map.getVersion());
    const bool saved = io.saveMap(map, wxFileName(wxString::FromUTF8(path)), false);
    // Copied after a successful save too, so go by the return value and not by the text.
    error = io.getError();
    return saved;
}

// The twelve edges share the one border item our own types have. The ids come from SampleMapItem,
// so the text fits the table that installSampleMapItemTypes fills.
std::string sampleMapMaterialsXml()
{
    std::string text = "<materials>\n<border id=\"1\">\n";
    for (const char* edge : {"n", "e", "s", "w", "cnw", "cne", "csw", "cse", "dnw", "dne", "dse", "dsw"}) {
        text += "<borderitem edge=\"" + std::string(edge) + "\" item=\"" +
                std::to_string(SampleMapItem::grassBorder) + "\"/>\n";
    }
    text += "</border>\n";
    text += "<brush name=\"grass\" type=\"ground\" z-order=\"2\"><item id=\"" +
            std::to_string(SampleMapItem::grass) + "\" chance=\"1\"/><border align=\"outer\" id=\"1\"/></brush>\n";
    text += "<brush name=\"stone\" type=\"ground\" z-order=\"1\"><item id=\"" +
            std::to_string(SampleMapItem::stone) + "\" chance=\"1\"/></brush>\n";
    return text + "</materials>\n";
}
