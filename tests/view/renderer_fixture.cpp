#include "renderer_fixture.h"

#include <algorithm>

RendererTest::RendererTest()
{
    scene.view.width = 640;
    scene.view.height = 480;
    scene.view.floor = 7;
}

ItemType& RendererTest::addItemType(std::uint16_t id, std::uint16_t clientId, std::initializer_list<std::uint16_t> pictureIds)
{
    ItemType& type = types.add(id);
    type.clientId = clientId;
    if (pictureIds.size() > 0) {
        for (std::uint16_t picture : pictureIds) {
            fillPicture(picture, 0x102030u + picture);
        }
        type.sprite = &addSprite(clientId, pictureIds);
    }
    return type;
}

Tile& RendererTest::placeTile(int x, int y, int z, std::uint16_t groundId)
{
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
    for (Item* candidate : tile.items) {
        if (candidate->getId() == id) {
            item = candidate;
        }
    }
    return *item;
}

const std::vector<DrawCall>& RendererTest::render()
{
    MapRenderer renderer(target, *store, map, scene, options);
    renderer.renderFrame();
    return target.calls;
}

std::vector<RendererTest::Picture> RendererTest::pictures()
{
    std::vector<Picture> result;
    for (const DrawCall& call : target.calls) {
        if (call.kind == DrawCall::Kind::Textured) {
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
