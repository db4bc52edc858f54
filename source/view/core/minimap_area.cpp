#include "view/core/minimap_area.h"

#include "view/core/render_bounds.h"

namespace {

// One axis: the span around the centre, moved inside 0 to size when it
// sticks out on one side, then cut to it.
void fitAxis(int centre, int length, int size, int& start, int& end)
{
    start = centre - length / 2;
    end = centre + length / 2;
    if (start < 0) {
        start = 0;
        end = length;
    } else if (end > size) {
        start = size - length;
        end = size;
    }
    if (start < 0) {
        start = 0;
    }
    if (end > size) {
        end = size;
    }
}

} // namespace

MinimapArea minimapArea(int centreX, int centreY, int width, int height, int mapWidth, int mapHeight)
{
    MinimapArea area;
    fitAxis(centreX, width, mapWidth, area.startX, area.endX);
    fitAxis(centreY, height, mapHeight, area.startY, area.endY);
    return area;
}

MinimapViewBox minimapViewBox(const ViewGeometry& view)
{
    const int tile = view.tileSize();
    const int shift = view.floor < 8 ? 7 - view.floor : 0;
    MinimapViewBox box;
    box.x1 = shift + view.scrollX / 32;
    box.x2 = view.width / tile + box.x1 + 1;
    box.y1 = shift + view.scrollY / 32;
    box.y2 = view.height / tile + box.y1 + 1;
    return box;
}
