/*
 * Turns a click or a drag into the two position lists of a stroke, painted and ring. Each
 * collector scans a box one tile larger than the shape, row by row from the top, and tests a
 * position for both lists separately, so a position can stand in both. Every candidate passes
 * through addInside, which drops what lies off the map. The floor is that of the first position
 * given; a second corner's floor is ignored.
 */
#include "editing/brush_footprint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

void addInside(std::vector<Position>& list, const Position& position, const MapBounds& bounds)
{
    if (bounds.contains(position)) {
        list.push_back(position);
    }
}

struct Box {
    int32_t minX;
    int32_t minY;
    int32_t maxX;
    int32_t maxY;
};

Box boxOf(const Position& corner, const Position& other)
{
    return {std::min(corner.x, other.x), std::min(corner.y, other.y), std::max(corner.x, other.x),
            std::max(corner.y, other.y)};
}

} // namespace

BrushFootprint collectBrushFootprint(const Position& centre, int size, BrushShape shape, const MapBounds& bounds)
{
    BrushFootprint footprint;
    // One extra row and column on each side is enough for both shapes, as the circle's ring ends
    // below size + 1.5.
    for (int dy = -size - 1; dy <= size + 1; ++dy) {
        for (int dx = -size - 1; dx <= size + 1; ++dx) {
            const Position position(centre.x + dx, centre.y + dy, centre.z);
            if (shape == BrushShape::SQUARE) {
                if (std::abs(dx) <= size && std::abs(dy) <= size) {
                    addInside(footprint.painted, position, bounds);
                }
                // The square's ring includes the painted positions: size 1 paints 3 x 3 and rings
                // the full 5 x 5.
                addInside(footprint.ring, position, bounds);
                continue;
            }
            const double distance = std::sqrt(double(dx * dx + dy * dy));
            // The margin lets in positions exactly size away, which a strict comparison would
            // lose. At size 2, (2, 0) is painted, while (2, 1) at about 2.24 is not.
            if (distance < size + 0.005) {
                addInside(footprint.painted, position, bounds);
            }
            // The circle's ring is a band around its rim. At size 2 it takes distances between 0.5
            // and 3.5, so the centre is left out.
            if (std::abs(distance - size) < 1.5) {
                addInside(footprint.ring, position, bounds);
            }
        }
    }
    return footprint;
}

BrushFootprint collectRectangleFootprint(const Position& corner, const Position& other, const MapBounds& bounds)
{
    const Box box = boxOf(corner, other);
    BrushFootprint footprint;
    for (int32_t y = box.minY - 1; y <= box.maxY + 1; ++y) {
        for (int32_t x = box.minX - 1; x <= box.maxX + 1; ++x) {
            const Position position(x, y, corner.z);
            if (x >= box.minX && x <= box.maxX && y >= box.minY && y <= box.maxY) {
                addInside(footprint.painted, position, bounds);
            }
            // The ring is the rectangle's own outermost tiles plus the tiles just outside; a 3 x 3
            // rectangle leaves out its middle.
            if (x <= box.minX || x >= box.maxX || y <= box.minY || y >= box.maxY) {
                addInside(footprint.ring, position, bounds);
            }
        }
    }
    return footprint;
}

BrushFootprint collectWallOutline(const Position& corner, const Position& other, const MapBounds& bounds)
{
    const Box box = boxOf(corner, other);
    BrushFootprint footprint;
    for (int32_t y = box.minY - 1; y <= box.maxY + 1; ++y) {
        for (int32_t x = box.minX - 1; x <= box.maxX + 1; ++x) {
            const Position position(x, y, corner.z);
            const bool inside = x >= box.minX && x <= box.maxX && y >= box.minY && y <= box.maxY;
            if (inside && (x == box.minX || x == box.maxX || y == box.minY || y == box.maxY)) {
                addInside(footprint.painted, position, bounds);
            }
            // Reaches one tile to either side of the outline: for columns and rows 0 to 4 the ring
            // covers -1 to 5 except (2, 2).
            if (x <= box.minX + 1 || x >= box.maxX - 1 || y <= box.minY + 1 || y >= box.maxY - 1) {
                addInside(footprint.ring, position, bounds);
            }
        }
    }
    return footprint;
}

BrushFootprint collectCircleDrag(const Position& press, const Position& other, const MapBounds& bounds)
{
    const int32_t side = std::max(std::abs(other.x - press.x), std::abs(other.y - press.y));
    // The square keeps the press corner fixed and grows towards the pointer, so a drag to the left
    // or upwards moves its low edge by the whole side.
    const int32_t lowX = other.x < press.x ? press.x - side : press.x;
    const int32_t lowY = other.y < press.y ? press.y - side : press.y;
    // Halving rounds down. Side 4 from column 10 centres on 12 with radius 2.005; side 3 centres
    // on 11 with radius 1.505 and leaves column 13 unpainted.
    const int32_t centreX = lowX + side / 2;
    const int32_t centreY = lowY + side / 2;
    const double radius = side * 0.5 + 0.005;
    BrushFootprint footprint;
    for (int32_t y = lowY - 1; y <= lowY + side + 1; ++y) {
        for (int32_t x = lowX - 1; x <= lowX + side + 1; ++x) {
            const Position position(x, y, press.z);
            const double distance = std::hypot(double(x - centreX), double(y - centreY));
            if (distance < radius) {
                addInside(footprint.painted, position, bounds);
            }
            if (std::abs(distance - radius) < 1.5) {
                addInside(footprint.ring, position, bounds);
            }
        }
    }
    return footprint;
}

BrushFootprint collectDoorFootprint(const Position& position, const MapBounds& bounds)
{
    BrushFootprint footprint;
    addInside(footprint.painted, position, bounds);
    const int32_t x = position.x;
    const int32_t y = position.y;
    for (const Position& neighbour : {Position(x, y - 1, position.z), Position(x - 1, y, position.z),
                                      Position(x, y + 1, position.z), Position(x + 1, y, position.z)}) {
        addInside(footprint.ring, neighbour, bounds);
    }
    return footprint;
}

std::vector<Position> clipToMap(const std::vector<Position>& positions, const MapBounds& bounds)
{
    std::vector<Position> inside;
    inside.reserve(positions.size());
    for (const Position& position : positions) {
        addInside(inside, position, bounds);
    }
    return inside;
}

Position MapBounds::clamp(int x, int y, int z) const
{
    // The outer max answers 0 for a map without columns, which also keeps the upper limit from
    // falling below the lower one, a case std::clamp leaves undefined. A width of 100 gives 99.
    const int32_t lastColumn = std::max(std::min(width, mapMaxCoordinate + 1) - 1, 0);
    const int32_t lastRow = std::max(std::min(height, mapMaxCoordinate + 1) - 1, 0);
    return Position(std::clamp<int32_t>(x, 0, lastColumn), std::clamp<int32_t>(y, 0, lastRow),
                    std::clamp<int32_t>(z, 0, mapMaxFloor));
}
