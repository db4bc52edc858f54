/*
 * Builds a small world for a renderer test and reads back what a frame of it drew. Item types come
 * first, then the tiles and items that use their ids, and render then draws the map with the
 * current scene and options into the recording target. The functions that pick out calls read that
 * target, so they describe the latest frame and need a render before them.
 */
#include "renderer_fixture.h"

#include "model/creature.h"
#include "model/creature_type_table.h"

#include <algorithm>

RendererTest::RendererTest()
{
    // At zoom 1 this view spans 20 x 15 tiles.
    scene.view.width = 640;
    scene.view.height = 480;
    scene.view.floor = 7;
}

RendererTest::~RendererTest()
{
    // This table is reached through a function and outlives the fixture, so its entries would
    // otherwise leak into later tests.
    creatureTypes().clear();
}

ItemType& RendererTest::addItemType(std::uint16_t id, std::uint16_t clientId, std::initializer_list<std::uint16_t> pictureIds)
{
    ItemType& type = types.add(id);
    type.clientId = clientId;
    if (pictureIds.size() > 0) {
        for (std::uint16_t picture : pictureIds) {
            // Adding the id gives each picture its own colour: picture 1 is filled with 0x102031,
            // picture 2 with 0x102032.
            fillPicture(picture, 0x102030u + picture);
        }
        type.sprite = &addSprite(clientId, pictureIds);
    }
    return type;
}

Tile& RendererTest::placeTile(int x, int y, int z, std::uint16_t groundId)
{
    // A tile already at this position is reused, so a second call changes it in place rather than
    // starting from an empty one.
    Tile& tile = *map.getOrCreateTile(x, y, z);
    if (groundId != 0) {
        tile.addItem(Item::create(groundId));
    }
    tile.update();
    return tile;
}

Item& RendererTest::addItem(Tile& tile, std::uint16_t id, std::uint16_t subtype)
{
    tile.addItem(Item::create(id, subtype));
    tile.update();
    Item* item = nullptr;
    // The search runs to the end, so among items with the same id the last one in the list is
    // returned. The id must belong to an item that lands in tile.items, which a ground does not.
    for (Item* candidate : tile.items) {
        if (candidate->getId() == id) {
            item = candidate;
        }
    }
    return *item;
}

void RendererTest::placeLayeredMap(int width, int height)
{
    constexpr std::uint16_t grass = 900, bush = 901, tree = 902;
    addItemType(grass, 900, {900}).group = ItemGroup::Ground;
    addItemType(bush, 901, {901});
    ItemType& treeType = types.add(tree);
    treeType.clientId = 902;
    for (std::uint16_t picture = 902; picture < 906; ++picture) {
        fillPicture(picture, 0x204000u + picture);
    }
    treeType.sprite = &addSprite(902, {902, 903, 904, 905}, 2, 2);
    treeType.sprite->drawHeight = 8;
    // Creature sprites are numbered after the items: with 1000 items, look type 1 uses sprite 1001
    // and look type 2 uses sprite 1002.
    store->setItemCount(1000);
    store->setCreatureCount(2);
    fillPicture(906, 0x445566);
    addSprite(1001, {906});
    GameSprite& knight = addSprite(1002, {907, 908}, 1, 1, 2);
    fillPicture(907, 0x808080);
    fillPicture(908, 0xFF0000);
    knight.patternX = 1;
    creatureTypes().addMissing("rat", false)->lookType = 1;
    creatureTypes().addMissing("knight", false)->lookType = 2;
    for (int z = 7; z >= 5; --z) {
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                // Floor 7 takes the remainder of 1, which is always 0, so it is filled completely.
                // Floors 6 and 5 get one tile in five: on floor 6, (0, 3) gives 0 + 9 + 6 = 15 and
                // is placed.
                if ((x * 7 + y * 3 + z) % (z == 7 ? 1 : 5) != 0) {
                    continue;
                }
                Tile& tile = placeTile(x, y, z, grass);
                if ((x + 2 * y) % 9 == 0) {
                    addItem(tile, tree);
                }
                if ((x + y) % 4 == 0) {
                    addItem(tile, bush);
                }
                // The first match is (1, 1), whose even sum makes a knight; (5, 6) gives 30 % 29 =
                // 1 and an odd sum, so a rat.
                if ((x * y) % 29 == 1) {
                    tile.creature = std::make_unique<Creature>((x + y) % 2 ? "rat" : "knight");
                }
            }
        }
    }
}

const std::vector<DrawCall>& RendererTest::render()
{
    // A new renderer for each call picks up changes made to the scene or options since the last
    // one. The returned list is the target's own and changes with the next frame.
    MapRenderer renderer(target, *store, map, scene, options);
    renderer.renderFrame();
    return target.calls;
}

std::vector<RendererTest::Picture> RendererTest::pictures()
{
    std::vector<Picture> result;
    for (const DrawCall& call : target.calls) {
        if (call.kind == DrawCall::Kind::Textured) {
            // Texture numbers are turned back into picture ids, so expectations need not know
            // which texture a picture was given.
            result.push_back({pictureOfTexture(call.texture), call.x, call.y, call.colour});
        }
    }
    return result;
}

std::vector<DrawCall> RendererTest::callsOf(DrawCall::Kind kind) const
{
    std::vector<DrawCall> result;
    std::copy_if(target.calls.begin(), target.calls.end(), std::back_inserter(result),
                 [kind](const DrawCall& call) { return call.kind == kind; });
    return result;
}

std::ostream& operator<<(std::ostream& out, const RendererTest::Picture& picture)
{
    return out << "picture " << picture.picture << " at " << picture.x << "," << picture.y << " (" << int(picture.colour.red)
               << ", " << int(picture.colour.green) << ", " << int(picture.colour.blue) << ", "
               << int(picture.colour.alpha) << ")";
}
