/*
 * Turns scroll position, zoom and floor into the tile range and the ordered floor passes of a
 * frame.
 */
#include "view/core/render_bounds.h"

#include <algorithm>

int ViewGeometry::tileSize() const
{
    // A zoom above 32 would truncate to 0, and the bounds divide by this value.
    return std::max(1, int(32 / zoom));
}

int ViewGeometry::floorOffset(int z) const
{
    return z <= 7 ? (z - 7) * 32 : (z - floor) * 32;
}

RenderBounds computeRenderBounds(const ViewGeometry& view, bool allFloors)
{
    const int f = view.floor;
    RenderBounds bounds;
    // With all floors on, floor 9 runs from 11 up to 8, and floor 15 starts at 15.
    bounds.startFloor = allFloors ? (f > 7 ? std::min(f + 2, 15) : 7) : f;
    bounds.lastFloor = f < 8 ? 0 : 8;
    bounds.startX = view.scrollX / 32;
    bounds.startY = view.scrollY / 32;
    if (f > 7) {
        bounds.startX -= 2;
        bounds.startY -= 2;
    }
    const int tile = view.tileSize();
    bounds.endX = view.width / tile + bounds.startX + 2;
    bounds.endY = view.height / tile + bounds.startY + 2;
    return bounds;
}

std::vector<FloorPass> floorPasses(const RenderBounds& bounds, int currentFloor, bool shade)
{
    std::vector<FloorPass> passes;
    for (int n = bounds.startFloor; n >= bounds.lastFloor; --n) {
        // Shade needs a deeper floor already drawn, so it is left out when the current floor is
        // the first pass.
        passes.push_back({n, n >= currentFloor, n == currentFloor && currentFloor != bounds.startFloor && shade});
    }
    return passes;
}
