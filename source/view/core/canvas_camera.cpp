#include "view/core/canvas_camera.h"

#include "shell/core/map_view_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Rotation units for one whole zoom step of zoomSpeed.
constexpr double ZOOM_ROTATION_UNITS = 640.0;

// The pointer's share of the canvas along one axis, as the zoom anchors
// take it: the pointer at least at pixel 1, and nothing on a canvas without
// pixels.
double share(int cursor, int extent)
{
    return extent > 0 ? double(std::max(cursor, 1)) / extent : 0.0;
}

} // namespace

ZoomChange zoomBy(double zoom, double wanted)
{
    const double next = clampZoom(zoom + wanted);
    return {next, next - zoom};
}

ZoomChange wheelZoom(double zoom, double notches, float zoomSpeed)
{
    return zoomBy(zoom, -notches * WHEEL_NOTCH * zoomSpeed / ZOOM_ROTATION_UNITS);
}

ScrollDelta scrollKeepingPointer(int cursorX, int cursorY, int width, int height, double diff)
{
    return {-int(share(cursorX, width) * (width * diff)), -int(share(cursorY, height) * (height * diff))};
}

ScrollDelta scrollForZoomReset(int cursorX, int cursorY, int width, int height, double zoom)
{
    return {int(share(cursorX, width) * ((1 - zoom) * -width)), int(share(cursorY, height) * ((1 - zoom) * -height))};
}

bool isCameraClick(int pressX, int pressY, int x, int y)
{
    return std::abs(x - pressX) < 3 && std::abs(y - pressY) < 3;
}

ScrollDelta scrollForCameraClick(int cursorX, int cursorY, int width, int height, double zoom)
{
    return {int((2 * cursorX - width) * zoom), int((2 * cursorY - height) * zoom)};
}

ScrollDelta scrollForCameraDrag(int fromX, int fromY, int toX, int toY, float scrollSpeed, double zoom)
{
    return {int((toX - fromX) * scrollSpeed * zoom), int((toY - fromY) * scrollSpeed * zoom)};
}
