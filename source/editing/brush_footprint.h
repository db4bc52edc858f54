#pragma once
// The positions one application of a brush covers: the painted positions
// and the ring around them that the border and alignment passes visit. The
// map view hands the clicked or dragged positions; these functions build the
// lists, dropping every position that lies off the map (outside its width
// and height, or off the floors 0 to 15), so a stroke at the map's edge
// reaches only real positions.
#include "editing/brush_context.h"
#include "model/position.h"

#include <cstdint>
#include <vector>

struct BrushFootprint {
    std::vector<Position> painted;
    std::vector<Position> ring;
};

// The columns and rows a map holds.
struct MapBounds {
    int32_t width = mapMaxCoordinate + 1;
    int32_t height = mapMaxCoordinate + 1;

    bool contains(const Position& position) const
    {
        return position.isValid() && position.x < width && position.y < height;
    }
    // The position (x, y, z) moved to the nearest one of the map: columns 0
    // to width - 1, rows 0 to height - 1, floors 0 to 15. A map without
    // columns or rows answers its corner.
    Position clamp(int x, int y, int z) const;
};

// A brush of the size and shape around the centre: a square paints |dx|
// and |dy| up to the size and rings one more; a circle paints the distances
// below size + 0.005 and rings those within 1.5 of the size.
BrushFootprint collectBrushFootprint(const Position& centre, int size, BrushShape shape, const MapBounds& bounds);
// A filled rectangle between two corners (in any order) and the ring one
// tile around it.
BrushFootprint collectRectangleFootprint(const Position& corner, const Position& other, const MapBounds& bounds);
// Walls along the outline of a rectangle between two corners, and every
// position within one tile of the outline.
BrushFootprint collectWallOutline(const Position& corner, const Position& other, const MapBounds& bounds);
// A circle dragged from the press corner towards the other corner: inside
// the square of side r (the larger of the two distances) that grows from the
// press corner that way, the positions closer than r / 2 + 0.005 to the
// square's integer middle, and ringed those within 1.5 of that radius.
BrushFootprint collectCircleDrag(const Position& press, const Position& other, const MapBounds& bounds);
// A door: the position and its four side neighbours (north, west, south,
// east).
BrushFootprint collectDoorFootprint(const Position& position, const MapBounds& bounds);
// The positions of the list that lie on the map, in order.
std::vector<Position> clipToMap(const std::vector<Position>& positions, const MapBounds& bounds);
