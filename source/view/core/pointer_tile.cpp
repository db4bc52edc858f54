#include "view/core/pointer_tile.h"

#include <algorithm>

Position clipPointerTile(int x, int y, int floor, const MapBounds& bounds)
{
    // A map without columns or rows still answers a position: its corner.
    const int32_t lastColumn = std::max(std::min(bounds.width, mapMaxCoordinate + 1) - 1, 0);
    const int32_t lastRow = std::max(std::min(bounds.height, mapMaxCoordinate + 1) - 1, 0);
    return Position(std::clamp<int32_t>(x, 0, lastColumn), std::clamp<int32_t>(y, 0, lastRow),
                    std::clamp<int32_t>(floor, 0, mapMaxFloor));
}
