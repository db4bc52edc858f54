#pragma once
// A map, item types with sprites of solid pictures, and a renderer that
// draws into a recording target: what a frame draws can be read as data.
#include "recording_draw_target.h"
#include "support/scoped_item_types.h"
#include "support/sprite_fixture.h"

#include "model/map.h"
#include "model/tile.h"
#include "view/core/map_renderer.h"

#include <initializer_list>

class RendererTest : public SpriteStoreTest {
public:
    // A textured call, with the picture its texture shows.
    struct Picture {
        std::uint16_t picture;
        int x;
        int y;
        Rgba colour;
        friend bool operator==(const Picture&, const Picture&) = default;
    };

protected:
    RendererTest();
    // The creature types placeLayeredMap adds go with the test.
    ~RendererTest() override;

    // An item type whose sprite (of the same client id) shows these
    // pictures, each filled with a colour.
    ItemType& addItemType(std::uint16_t id, std::uint16_t clientId, std::initializer_list<std::uint16_t> pictures);
    // A tile with a ground of this id (none for 0).
    Tile& placeTile(int x, int y, int z, std::uint16_t groundId);
    Item& addItem(Tile& tile, std::uint16_t id, std::uint16_t subtype = Item::DEFAULT_SUBTYPE);
    // Floors 7 to 5 of grass over width x height tiles from (0, 0), with
    // trees two tiles wide and high that lift what lies on them, bushes and
    // creatures (one in a coloured outfit) that zoom 10 hides: a map of
    // many floor blocks for a view of floor 5. Ids from 900 on.
    void placeLayeredMap(int width, int height);

    const std::vector<DrawCall>& render();
    // The textured calls only.
    std::vector<Picture> pictures();
    std::vector<DrawCall> callsOf(DrawCall::Kind kind) const;

    ScopedItemTypes types;
    Map map;
    MapScene scene;
    RenderOptions options;
    RecordingDrawTarget target;
};

std::ostream& operator<<(std::ostream& out, const RendererTest::Picture& picture);
