#pragma once
// What a press, a move or a Shift-drag of the left button in drawing mode
// does with the current brush: which drawing path of the map document it
// takes and with which positions. The canvas clips the pointer's tile to the
// map first; the footprints keep only positions on the map.
#include "editing/brush_context.h"
#include "editing/brush_footprint.h"
#include "editing/brush_kinds.h"
#include "model/position.h"

#include <vector>

class Brush;

// The brushes whose strokes differ, as each brush tells.
using StrokeBrushKind = BrushStrokeKind;

// What the stroke needs of a brush.
struct StrokeBrush {
    StrokeBrushKind kind = StrokeBrushKind::Other;
    bool needsBorderArea = false;
    bool ignoresBrushSize = false;
    bool canDragRectangle = false;
    bool drawsWhileMoving = true;
};

StrokeBrush strokeBrushOf(const Brush& brush);

struct StrokeKeys {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

// One application of the brush.
struct Stroke {
    enum class Path {
        // Nothing is drawn.
        None,
        // The painted positions, then the ring re-bordered.
        WithBorders,
        // The painted positions in one step.
        Positions,
        // The one-position path at `position`.
        AtPosition,
    };
    Path path = Path::None;
    std::vector<Position> painted;
    std::vector<Position> ring;
    Position position;
    // The modifier the brush reads: Alt, or Shift or Alt.
    bool parameter = false;
    // False erases.
    bool draw = true;
};

struct StrokeInput {
    StrokeBrush brush;
    StrokeKeys keys;
    // The tile under the pointer, on the map.
    Position tile;
    int size = 0;
    BrushShape shape = BrushShape::SQUARE;
    MapBounds bounds;
};

// A Shift-press of a brush that draws rectangles draws nothing until the
// release.
bool startsRectangle(const StrokeBrush& brush, const StrokeKeys& keys);
// Whether the brush is applied again at every new tile the pointer reaches
// while the button is held.
bool drawsContinuously(const StrokeBrush& brush, int size);
// The stroke of a press (not one that starts a rectangle).
Stroke pressStroke(const StrokeInput& input);
// The stroke at a new tile while drawing continuously; a door only where
// it can be drawn.
Stroke moveStroke(const StrokeInput& input, bool canDrawAtTile);
// The stroke of a released Shift-drag from the press tile to input.tile, for
// any brush but the spawn brush: a wall's outline, a filled rectangle in
// square shape, a circle in circle shape.
Stroke rectangleStroke(const StrokeInput& input, const Position& press);

// The spawn a Shift-drag of the spawn brush places: at the middle of the
// rectangle, with a radius of half its mean side, at most maxRadius.
struct SpawnRectangle {
    Position centre;
    int radius = 0;
};
SpawnRectangle spawnRectangle(const Position& press, const Position& release, int maxRadius);
