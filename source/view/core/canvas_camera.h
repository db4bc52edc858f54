#pragma once
// How the map canvas's camera follows the mouse: the wheel zoom that keeps
// the map point under the pointer in place, the zoom reset of Ctrl and the
// camera button, the camera button's click that recentres the view, and the
// drag of the view with that button held. Scroll amounts are in map pixels.

// A notch of the wheel, as a rotation, in the unit the zoom speed is given
// for.
constexpr int WHEEL_NOTCH = 120;

struct ZoomChange {
    double zoom;
    // The change that was made, after the zoom was kept within its range.
    double diff;
};

struct ScrollDelta {
    int dx = 0;
    int dy = 0;
    bool operator==(const ScrollDelta&) const = default;
};

// The zoom by `wanted`, kept within 0.125 to 25.
ZoomChange zoomBy(double zoom, double wanted);
// The zoom after a wheel rotation of `notches` (whole or part notches, down
// positive): zoomSpeed / 640 of zoom per unit of rotation, 120 units a
// notch; a rotation down zooms in (the zoom value falls).
ZoomChange wheelZoom(double zoom, double notches, float zoomSpeed);
// The scroll that keeps the map point under the pointer (cursorX, cursorY)
// in place when the zoom changed by diff on a canvas of width x height.
ScrollDelta scrollKeepingPointer(int cursorX, int cursorY, int width, int height, double diff);
// The scroll of a return to zoom 1.0 that keeps the point under the pointer.
ScrollDelta scrollForZoomReset(int cursorX, int cursorY, int width, int height, double zoom);
// Whether a release of the camera button at (x, y) is a click: within 2
// pixels of where it was pressed in x and in y.
bool isCameraClick(int pressX, int pressY, int x, int y);
// The scroll of a camera click: twice the pointer's offset from the
// canvas's centre.
ScrollDelta scrollForCameraClick(int cursorX, int cursorY, int width, int height, double zoom);
// The scroll of a camera drag from the last pointer position to the new one.
ScrollDelta scrollForCameraDrag(int fromX, int fromY, int toX, int toY, float scrollSpeed, double zoom);
