#pragma once
// What a key pressed on the map canvas does. The canvas passes on every key
// it does not use, and every Ctrl or Alt combination it does not use, so that
// the menu accelerators (Ctrl+Z, Ctrl+C...) and the toolkit still see them
// while the map has the focus. Tests call these without a display.
#include "view/core/canvas_camera.h"

// What the canvas does for a key.
enum class CanvasKeyCommand {
    PASS_ON,
    CYCLE_MAP_TAB,
    NEW_DOODAD_PREVIEW,
    TOGGLE_EDIT_MODE,
    ASSIGN_HOTKEY,
    USE_HOTKEY,
    PREVIOUS_BRUSH,
    NEXT_VARIATION,
    PREVIOUS_VARIATION,
    LARGER_BRUSH,
    SMALLER_BRUSH,
    DELETE_SELECTION,
    SCROLL_LEFT,
    SCROLL_UP,
    SCROLL_RIGHT,
    SCROLL_DOWN,
    FLOOR_UP,
    FLOOR_DOWN,
    ZOOM_IN,
    ZOOM_OUT,
};

struct CanvasKeyAction {
    CanvasKeyCommand command = CanvasKeyCommand::PASS_ON;
    // The digit of a hotkey command.
    int hotkey = 0;
    // The key goes on to the toolkit after the command as well (Tab).
    bool passOnToo = false;
    bool operator==(const CanvasKeyAction& other) const = default;
};

// The action of a key-down with the toolkit's key code and the Ctrl and Alt
// states. Letters count in either case, the keypad arrows as the arrows.
CanvasKeyAction canvasKeyAction(int keyCode, bool ctrl, bool alt);

// Map pixels an arrow key scrolls at the zoom: 320 x zoom with Ctrl, else
// 96 x zoom.
double keyScrollStep(double zoom, bool ctrl);
// The zoom after keypad * (in) or / (out): a step of 0.3, kept within the
// zoom range.
ZoomChange keyZoom(double zoom, bool zoomIn);
// Variations step round: after the last comes the first, before the first
// the last (0 for a brush without variations or no brush).
int nextVariation(int variation, int variationCount);
int previousVariation(int variation, int variationCount);

