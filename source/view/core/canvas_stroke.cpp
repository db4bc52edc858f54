/*
 * Turns the brush, the modifier keys and the tile under the pointer into a Stroke, which names a
 * drawing path and carries the positions for it; nothing is drawn here. pressStroke, moveStroke
 * and rectangleStroke answer for the press, the tiles reached later and the release of a drag,
 * while startsRectangle and drawsContinuously tell which of these a press leads to. The functions
 * keep no state, so the caller has to remember the press tile and pass it in. Ctrl turns drawing
 * into erasing, except where a branch fixes the draw flag itself.
 */
#include "view/core/canvas_stroke.h"

#include "editing/brush.h"

#include <algorithm>

namespace {

// The footprint comes by value so that its two lists can be moved into the stroke rather than
// copied.
Stroke withBorders(BrushFootprint footprint, bool parameter, bool draw)
{
    Stroke stroke;
    stroke.path = Stroke::Path::WithBorders;
    stroke.painted = std::move(footprint.painted);
    stroke.ring = std::move(footprint.ring);
    stroke.parameter = parameter;
    stroke.draw = draw;
    return stroke;
}

Stroke positions(std::vector<Position> painted, bool parameter, bool draw)
{
    Stroke stroke;
    stroke.path = Stroke::Path::Positions;
    stroke.painted = std::move(painted);
    stroke.parameter = parameter;
    stroke.draw = draw;
    return stroke;
}

Stroke atPosition(const Position& position, bool parameter, bool draw)
{
    Stroke stroke;
    stroke.path = Stroke::Path::AtPosition;
    stroke.position = position;
    stroke.parameter = parameter;
    stroke.draw = draw;
    return stroke;
}

// The spawn brush always covers a square.
BrushShape shapeOf(const StrokeInput& input)
{
    return input.brush.kind == StrokeBrushKind::Spawn ? BrushShape::SQUARE : input.shape;
}

BrushFootprint footprintOf(const StrokeInput& input)
{
    return collectBrushFootprint(input.tile, input.size, shapeOf(input), input.bounds);
}

std::vector<Position> onMap(const StrokeInput& input, const Position& position)
{
    return clipToMap({position}, input.bounds);
}

} // namespace

StrokeBrush strokeBrushOf(const Brush& brush)
{
    return {brush.strokeKind(), brush.needsBorderArea(), brush.ignoresBrushSize(), brush.canDragRectangle(),
            brush.drawsWhileMoving()};
}

bool startsRectangle(const StrokeBrush& brush, const StrokeKeys& keys)
{
    return keys.shift && brush.canDragRectangle;
}

// At size 0 a brush that heeds its size is repeated even if it does not ask to draw while moving;
// at any other size drawsWhileMoving alone decides.
bool drawsContinuously(const StrokeBrush& brush, int size)
{
    return (size == 0 && !brush.ignoresBrushSize) || brush.drawsWhileMoving;
}

Stroke pressStroke(const StrokeInput& input)
{
    const StrokeKeys& keys = input.keys;
    const Position& tile = input.tile;
    const int s = input.size;
    switch (input.brush.kind) {
    case StrokeBrushKind::Wall:
        // Alt places one wall as it is, without aligning the neighbours.
        if (keys.alt && s == 0) {
            return atPosition(tile, true, !keys.ctrl);
        }
        // The outline spans s tiles either side: size 2 at (10, 10) runs from (8, 8) to (12, 12).
        return withBorders(collectWallOutline(Position(tile.x - s, tile.y - s, tile.z),
                                              Position(tile.x + s, tile.y + s, tile.z), input.bounds),
                           keys.alt, !keys.ctrl);
    case StrokeBrushKind::Door:
        return withBorders(collectDoorFootprint(tile, input.bounds), keys.alt, !keys.ctrl);
    case StrokeBrushKind::Doodad:
        // Erasing covers the whole footprint of the size and shape, while drawing hands over the
        // one tile under the pointer.
        if (keys.ctrl) {
            return positions(footprintOf(input).painted, keys.alt, false);
        }
        return atPosition(tile, keys.shift || keys.alt, true);
    case StrokeBrushKind::Spawn:
    case StrokeBrushKind::Creature:
        return atPosition(tile, keys.shift || keys.alt, !keys.ctrl);
    default:
        break;
    }
    // Asked before ignoresBrushSize, so a brush with both flags still takes its full footprint and
    // the ring.
    if (input.brush.needsBorderArea) {
        return withBorders(footprintOf(input), keys.alt, !keys.ctrl);
    }
    if (input.brush.ignoresBrushSize) {
        // House exits and waypoints are placed, never erased, by a click.
        if (input.brush.kind == StrokeBrushKind::HouseExit || input.brush.kind == StrokeBrushKind::Waypoint) {
            return atPosition(tile, keys.alt, true);
        }
        return positions(onMap(input, tile), keys.alt, !keys.ctrl);
    }
    return positions(footprintOf(input).painted, keys.alt, !keys.ctrl);
}

Stroke moveStroke(const StrokeInput& input, bool canDrawAtTile)
{
    const StrokeKeys& keys = input.keys;
    // Walls, spawns and creatures have no case of their own here and take the general paths below,
    // unlike at a press.
    switch (input.brush.kind) {
    case StrokeBrushKind::Doodad:
        if (keys.ctrl) {
            return positions(footprintOf(input).painted, keys.shift || keys.alt, false);
        }
        return atPosition(input.tile, keys.shift || keys.alt, true);
    case StrokeBrushKind::Door:
        // The empty stroke has the path None, so nothing is drawn at this tile.
        if (!canDrawAtTile) {
            return Stroke{};
        }
        return withBorders(collectDoorFootprint(input.tile, input.bounds), keys.alt, !keys.ctrl);
    default:
        break;
    }
    if (input.brush.needsBorderArea) {
        return withBorders(footprintOf(input), keys.alt, !keys.ctrl);
    }
    if (input.brush.ignoresBrushSize) {
        return positions(onMap(input, input.tile), keys.alt, !keys.ctrl);
    }
    return positions(footprintOf(input).painted, keys.alt, !keys.ctrl);
}

Stroke rectangleStroke(const StrokeInput& input, const Position& press)
{
    const StrokeKeys& keys = input.keys;
    if (input.brush.kind == StrokeBrushKind::Wall) {
        return withBorders(collectWallOutline(press, input.tile, input.bounds), keys.alt, !keys.ctrl);
    }
    switch (shapeOf(input)) {
    case BrushShape::SQUARE:
        return withBorders(collectRectangleFootprint(press, input.tile, input.bounds), keys.alt, !keys.ctrl);
    case BrushShape::CIRCLE:
        return withBorders(collectCircleDrag(press, input.tile, input.bounds), keys.alt, !keys.ctrl);
    }
    return Stroke{};
}

SpawnRectangle spawnRectangle(const Position& press, const Position& release, int maxRadius)
{
    const int32_t minX = std::min(press.x, release.x), maxX = std::max(press.x, release.x);
    const int32_t minY = std::min(press.y, release.y), maxY = std::max(press.y, release.y);
    SpawnRectangle spawn;
    spawn.centre = Position(minX + (maxX - minX) / 2, minY + (maxY - minY) / 2, press.z);
    // Both half sides round down: corners (10, 10) and (17, 14) give 3 and 2, so the centre is
    // (13, 12) and the radius 5 / 2 = 2. A drag that stays on one tile gives radius 0.
    spawn.radius = std::min(maxRadius, ((maxX - minX) / 2 + (maxY - minY) / 2) / 2);
    return spawn;
}
