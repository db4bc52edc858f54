/*
 * Maps key codes to canvas commands and works out the amounts some of them need. canvasKeyAction
 * picks withCtrl or plain by the modifiers; both end in arrowCommand, whose default PASS_ON is
 * what an unused key gets. The functions keep no state and work from their arguments alone.
 */
#include "view/core/canvas_key_command.h"

#include <wx/defs.h>

#include <algorithm>

namespace {

constexpr double KEY_ZOOM_STEP = 0.3;

// Leaves passOnToo false; Tab, which needs it true, builds its action by hand in plain.
CanvasKeyAction act(CanvasKeyCommand command, int hotkey = 0)
{
    return {command, hotkey, false};
}

bool isDigit(int keyCode)
{
    // Only the character codes count: keypad digits have codes of their own and are passed on.
    return keyCode >= '0' && keyCode <= '9';
}

// The arrows, also on the keypad; PASS_ON for any other key.
CanvasKeyCommand arrowCommand(int keyCode)
{
    switch (keyCode) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        return CanvasKeyCommand::SCROLL_LEFT;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return CanvasKeyCommand::SCROLL_UP;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        return CanvasKeyCommand::SCROLL_RIGHT;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return CanvasKeyCommand::SCROLL_DOWN;
    default:
        return CanvasKeyCommand::PASS_ON;
    }
}

// The keys that mean something with Ctrl held: Ctrl+Space, Ctrl+digit and
// the Ctrl+arrows' longer step.
CanvasKeyAction withCtrl(int keyCode)
{
    if (keyCode == WXK_SPACE) {
        return act(CanvasKeyCommand::NEW_DOODAD_PREVIEW);
    }
    if (isDigit(keyCode)) {
        // The difference of the character codes is the digit: '7' - '0' is 7.
        return act(CanvasKeyCommand::ASSIGN_HOTKEY, keyCode - '0');
    }
    // The command is the same as without Ctrl; the longer step comes from keyScrollStep.
    return act(arrowCommand(keyCode));
}

CanvasKeyAction plain(int keyCode)
{
    if (isDigit(keyCode)) {
        return act(CanvasKeyCommand::USE_HOTKEY, keyCode - '0');
    }
    switch (keyCode) {
    case WXK_TAB:
        return {CanvasKeyCommand::CYCLE_MAP_TAB, 0, true};
    case WXK_SPACE:
        return act(CanvasKeyCommand::TOGGLE_EDIT_MODE);
    case 'Q':
    case 'q':
        return act(CanvasKeyCommand::PREVIOUS_BRUSH);
    case 'X':
    case 'x':
        return act(CanvasKeyCommand::NEXT_VARIATION);
    case 'Z':
    case 'z':
        return act(CanvasKeyCommand::PREVIOUS_VARIATION);
    case '[':
        return act(CanvasKeyCommand::LARGER_BRUSH);
    case ']':
        return act(CanvasKeyCommand::SMALLER_BRUSH);
    case WXK_DELETE:
        return act(CanvasKeyCommand::DELETE_SELECTION);
    case WXK_PAGEUP:
    case WXK_NUMPAD_ADD:
        return act(CanvasKeyCommand::FLOOR_UP);
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_SUBTRACT:
        return act(CanvasKeyCommand::FLOOR_DOWN);
    case WXK_NUMPAD_MULTIPLY:
        return act(CanvasKeyCommand::ZOOM_IN);
    case WXK_NUMPAD_DIVIDE:
        return act(CanvasKeyCommand::ZOOM_OUT);
    default:
        return act(arrowCommand(keyCode));
    }
}

} // namespace

CanvasKeyAction canvasKeyAction(int keyCode, bool ctrl, bool alt)
{
    // Tested first, so combinations of Ctrl and Alt are passed on too.
    if (alt) {
        return act(CanvasKeyCommand::PASS_ON);
    }
    return ctrl ? withCtrl(keyCode) : plain(keyCode);
}

double keyScrollStep(double zoom, bool ctrl)
{
    // The step grows with the zoom value: at 2.0 an arrow scrolls 192 map pixels, or 640 with
    // Ctrl.
    return (ctrl ? 320.0 : 96.0) * zoom;
}

ZoomChange keyZoom(double zoom, bool zoomIn)
{
    // A smaller value is a closer view, hence the minus: zooming in from 1.0 gives 0.7. Near a
    // limit the change is cut short: from 0.25 it stops at 0.125, and diff is -0.125.
    return zoomBy(zoom, zoomIn ? -KEY_ZOOM_STEP : KEY_ZOOM_STEP);
}

int nextVariation(int variation, int variationCount)
{
    const int next = variation + 1;
    // Of three variations, 2 is followed by 0.
    return next >= variationCount ? 0 : next;
}

int previousVariation(int variation, int variationCount)
{
    const int previous = variation - 1;
    // Of three variations, 0 is preceded by 2. The max turns the -1 of a zero count into 0.
    return previous < 0 ? std::max(variationCount - 1, 0) : previous;
}

