#pragma once
// What the next click of the current brush will do, shown under the pointer
// in drawing mode: a coloured footprint of the brush (or of the rectangle
// being dragged with Shift), the sprite of a raw item or the creature where
// it would land. This is the geometry in tiles; the map renderer draws it.
#include "model/outfit.h"
#include "model/position.h"
#include "editing/brush_context.h"
#include "editing/brush_kinds.h"
#include "files/pixel_image.h"

#include <cstdint>
#include <functional>
#include <vector>

// How the indicator shows a brush, as each brush tells.
using IndicatorBrush = BrushIndicatorKind;

struct BrushIndicatorInput {
    IndicatorBrush brush = IndicatorBrush::Terrain;
    int size = 0;
    BrushShape shape = BrushShape::SQUARE;
    // Shift+drag: the rectangle between the press tile and the mouse tile.
    bool rectangle = false;
    // Tiles of the current floor.
    Position mouse;
    Position press;
    // Whether the brush can draw at a tile of the current floor.
    std::function<bool(const Position&)> canDrawAt;
    // What a raw brush places and how a creature brush's creature looks.
    std::uint16_t rawItemId = 0;
    Outfit creatureOutfit;
};

struct IndicatorMark {
    enum class Look {
        // An untextured rectangle of width x height tiles.
        Square,
        // The raw brush's item sprite on one tile.
        ItemSprite,
        // The creature brush's outfit on one tile.
        Outfit,
    };
    Look look = Look::Square;
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    Rgba colour;

    friend bool operator==(const IndicatorMark&, const IndicatorMark&) = default;
};

// The colour kind of a brush: 0 terrain, 1 house, 2 flag, 3 spawn,
// 4 eraser, 7 every other brush.
int indicatorKind(IndicatorBrush brush);
// The colour of a kind: 0 the CURSOR_* settings, 1 and 2 the CURSOR_ALT_*
// settings, 5 "can draw here", 7 white, any other "cannot draw here".
Rgba indicatorColour(int kind);

std::vector<IndicatorMark> brushIndicatorMarks(const BrushIndicatorInput& input);
