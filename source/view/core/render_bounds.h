#pragma once
// Which tiles and floors one frame of a map view visits, and where a tile of
// a floor lands on screen.
#include <vector>

// The canvas state a frame is drawn for: scroll position in map pixels,
// client size in canvas pixels, map pixels per canvas pixel, current floor.
struct ViewGeometry {
    int scrollX = 0;
    int scrollY = 0;
    int width = 0;
    int height = 0;
    double zoom = 1.0;
    int floor = 7;

    // Canvas pixels a tile covers, at least 1.
    int tileSize() const;
    // The shift of tiles of floor z: floors up to 7 by (z - 7) tiles, the
    // deeper ones relative to the current floor.
    int floorOffset(int z) const;
    int screenX(int x, int z) const { return x * 32 - scrollX + floorOffset(z); }
    int screenY(int y, int z) const { return y * 32 - scrollY + floorOffset(z); }
};

// Tiles from start to end (inclusive) on the floors from startFloor down to
// lastFloor.
struct RenderBounds {
    int startX = 0;
    int startY = 0;
    int endX = 0;
    int endY = 0;
    int startFloor = 7;
    int lastFloor = 0;

    // Each floor nearer the top is drawn one tile further up and left.
    void grow()
    {
        ++endX;
        ++endY;
        --startX;
        --startY;
    }
};

RenderBounds computeRenderBounds(const ViewGeometry& view, bool allFloors);

// One step of the floor loop: the floor, whether its tiles are drawn (only
// the current floor and those below it are) and whether the darkening shade
// is laid over what was drawn before it.
struct FloorPass {
    int floor = 0;
    bool drawsTiles = false;
    bool shadeFirst = false;

    friend bool operator==(const FloorPass&, const FloorPass&) = default;
};

std::vector<FloorPass> floorPasses(const RenderBounds& bounds, int currentFloor, bool shade);
