#pragma once
// Our own sample maps: small ones that use every feature a map file holds,
// for tests, and large ones of millions of tiles, for timing. The same
// options always give the same map.
#include <cstdint>
#include <string>

class Map;

// The server ids of the item types sample maps are made of.
namespace SampleMapItem {
constexpr uint16_t grass = 101;
constexpr uint16_t stone = 102;
// A border that stands for the grass ground.
constexpr uint16_t grassBorder = 103;
constexpr uint16_t coins = 110;
constexpr uint16_t bottle = 111;
constexpr uint16_t splash = 112;
constexpr uint16_t bag = 113;
constexpr uint16_t teleport = 114;
constexpr uint16_t door = 115;
constexpr uint16_t depot = 116;
constexpr uint16_t wand = 117;
constexpr uint16_t rock = 118;
constexpr uint16_t first = grass;
constexpr uint16_t last = rock;
} // namespace SampleMapItem

// Fills the item-type table with the sample map's item types (items.otb
// version 3.20, client release 8.60), clearing what it held.
void installSampleMapItemTypes();

// The item types a sample map is built of; a kind with id 0 is left out.
struct SampleMapItems {
    uint16_t ground = SampleMapItem::grass;
    uint16_t otherGround = SampleMapItem::stone;
    uint16_t border = SampleMapItem::grassBorder;
    uint16_t coins = SampleMapItem::coins;
    uint16_t bottle = SampleMapItem::bottle;
    uint16_t splash = SampleMapItem::splash;
    uint16_t bag = SampleMapItem::bag;
    uint16_t teleport = SampleMapItem::teleport;
    uint16_t door = SampleMapItem::door;
    uint16_t depot = SampleMapItem::depot;
    uint16_t wand = SampleMapItem::wand;
    uint16_t rock = SampleMapItem::rock;
};

// The item types of the sample client's items.otb (which has no teleports,
// depots, splashes or charged items), for maps the editor opens with it.
SampleMapItems sampleClientMapItems();

struct SampleMapOptions {
    // Our own item types by default (installSampleMapItemTypes).
    SampleMapItems items;
    // The format the map is meant for: what the version cannot hold
    // (waypoints before 2, custom item attributes before 3) is left out
    // unless everything is set.
    uint32_t otbmVersion = 2;
    bool everything = false;
    // The tiles: a rectangle from (originX, originY) on floors 7 downwards.
    int originX = 100;
    int originY = 100;
    int width = 48;
    int height = 40;
    int floors = 2;
    int houses = 4;
    int towns = 2;
    int spawns = 6;
    int waypoints = 3;
    // Of every hundred positions of the rectangle, how many are left
    // without a tile, and how many tiles carry items (one to three) besides
    // their ground and border.
    int emptyPercent = 0;
    int itemTilePercent = 25;
    // Of every hundred items, how many may get attributes (action and unique
    // ids, texts, custom attributes), each by its own chance.
    int attributeItemPercent = 100;
    uint32_t seed = 1;
    // The sample client's map only: the scenery of a map for a user is laid
    // (sample_map_scenery.h) and the borders and alignments of its
    // materials with it; benchmarks keep the plain density.
    bool bordered = false;
};

// A materials file for the sample map's own item types: grass and stone
// ground brushes, grass bordering stone with the grass border item on every
// edge.
std::string sampleMapMaterialsXml();

// Builds the map into an empty Map (its version set to the options' one).
void buildSampleMap(Map& map, const SampleMapOptions& options);

// Builds a map of the sample client's item types (client release 8.60) and
// saves it, with its side files, to the path, so the editor opens it with the
// sample client. False with the error text when it cannot be saved.
bool writeSampleClientMap(const std::string& path, SampleMapOptions options, std::string& error);

// A sample map is never smaller than this many tiles across and down.
constexpr int smallestSampleMapSize = 256;

// A map of about tileCount tiles on floor 7 with houses, spawns, towns,
// waypoints and containers, for timing: as dense as a real map, with about
// 1.26 items a tile, one tile in seventy a house tile, few attributes, and
// one cell in seven of its 4 x 4 blocks without a tile.
SampleMapOptions largeSampleMapOptions(uint64_t tileCount);
