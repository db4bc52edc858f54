#include "sample/sample_map_scenery.h"

#include "model/item.h"
#include "model/map.h"
#include "model/tile.h"
#include "sample/sample_items.h"
#include "sample/sample_map.h"

#include <string>

namespace {

// Puts things down relative to the map's origin, on tiles the map has.
class SceneryPainter {
public:
    SceneryPainter(Map& map, const SampleMapOptions& options) : map_(map), options_(options) {}

    // A tile of the scenery loses the things the random fill put on it.
    Tile* clearedTile(int dx, int dy)
    {
        if (dx < 0 || dy < 0 || dx >= options_.width || dy >= options_.height) {
            return nullptr;
        }
        Tile* tile = map_.getTileAt(options_.originX + dx, options_.originY + dy, 7);
        if (tile) {
            tile->items.clear();
        }
        return tile;
    }
    void ground(int dx, int dy, const char* name)
    {
        if (Tile* tile = clearedTile(dx, dy)) {
            add(*tile, name);
        }
    }
    void item(int dx, int dy, const std::string& name)
    {
        if (Tile* tile = map_.getTileAt(options_.originX + dx, options_.originY + dy, 7)) {
            add(*tile, name);
        }
    }
    // A walled building: its floor, the ring of walls, then its doors and
    // windows in place of walls.
    void building(int left, int top, int right, int bottom, const std::string& wall)
    {
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                ground(x, y, "dirt");
                const bool vertical = x == left || x == right;
                if (vertical || y == top || y == bottom) {
                    item(x, y, wall + (vertical && y != top && y != bottom ? " vertical" : " horizontal"));
                }
            }
        }
    }
    void replaceWall(int dx, int dy, const std::string& piece)
    {
        if (Tile* tile = clearedTile(dx, dy)) {
            add(*tile, piece);
        }
    }

private:
    void add(Tile& tile, const std::string& name)
    {
        if (const uint16_t id = sampleServerId(name)) {
            tile.addItem(Item::create(id));
            tile.update();
        }
    }

    Map& map_;
    const SampleMapOptions& options_;
};

// Half a tile more than the radii, so the outline has no lone tile at its
// ends.
bool insideEllipse(int x, int y, int cx, int cy, int rx, int ry)
{
    const double u = (x - cx) / (rx + 0.5);
    const double v = (y - cy) / (ry + 0.5);
    return u * u + v * v <= 1.0;
}

void layLake(SceneryPainter& paint)
{
    constexpr int cx = 34, cy = 17;
    for (int y = cy - 7; y <= cy + 7; ++y) {
        for (int x = cx - 10; x <= cx + 10; ++x) {
            if (insideEllipse(x, y, cx, cy, 7, 4)) {
                paint.ground(x, y, "water");
            } else if (insideEllipse(x, y, cx, cy, 9, 6)) {
                paint.ground(x, y, "sand");
            }
        }
    }
}

void layRoad(SceneryPainter& paint, int width)
{
    for (int x = 0; x < width; ++x) {
        for (int y = 26; y <= 27; ++y) {
            paint.ground(x, y, "dirt");
        }
    }
}

// A thing put down at a position of the scenery.
struct Placed {
    int dx, dy;
    const char* name;
};

// A stone shop with a counter and a wooden house with a carpet: their doors
// and windows stand in place of walls, their furniture on the floor.
void layBuildings(SceneryPainter& paint)
{
    paint.building(11, 15, 20, 22, "stone wall");
    paint.building(27, 30, 35, 37, "wooden wall");
    const Placed openings[] = {
        {15, 22, "stone wall horizontal door"},      {13, 15, "stone wall horizontal window"},
        {18, 15, "stone wall horizontal window"},    {11, 18, "stone wall vertical window"},
        {20, 19, "stone wall vertical locked door"}, {31, 37, "wooden wall horizontal door"},
        {27, 33, "wooden wall vertical open door"},  {29, 30, "wooden wall horizontal window"},
        {33, 30, "wooden wall horizontal window"},   {35, 33, "wooden wall vertical window"},
    };
    for (const Placed& opening : openings) {
        paint.replaceWall(opening.dx, opening.dy, opening.name);
    }
    paint.item(16, 15, "wall torch horizontal");
    for (int x = 13; x <= 18; ++x) {
        paint.item(x, 18, "counter horizontal");
    }
    for (int y = 32; y <= 35; ++y) {
        for (int x = 29; x <= 33; ++x) {
            paint.item(x, y, "red carpet center");
        }
    }
    paint.item(17, 20, "vial");
    paint.item(13, 20, "parcel");
    paint.item(34, 32, "book");
}

void layNature(SceneryPainter& paint)
{
    const Placed things[] = {
        {40, 30, "rock north-west"}, {41, 30, "rock north-east"}, {40, 31, "rock south-west"},
        {41, 31, "rock south-east"}, {9, 11, "big tree"},         {20, 32, "big tree"},
        {44, 34, "big tree"},        {23, 18, "flowers"},         {22, 21, "flowers"},
        {24, 12, "flowers"},         {24, 33, "bush"},            {21, 12, "bush"},
        {44, 22, "bush"},            {38, 35, "flowers"},
    };
    for (const Placed& thing : things) {
        if (paint.clearedTile(thing.dx, thing.dy)) {
            paint.item(thing.dx, thing.dy, thing.name);
        }
    }
}

} // namespace

void laySampleScenery(Map& map, const SampleMapOptions& options)
{
    SceneryPainter paint(map, options);
    layRoad(paint, options.width);
    layLake(paint);
    layBuildings(paint);
    layNature(paint);
}
