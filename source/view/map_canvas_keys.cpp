// The map canvas's keys: hotkeys, edit mode, brush size and variation, the
// previous brush, deleting, scrolling, floors, zoom and the next map tab.
#include "editing/brush.h"
#include "editing/doodad_preview.h"
#include "editing/map_document.h"
#include "shell/core/hotkey_commands.h"
#include "shell/core/workbench.h"
#include "view/core/canvas_key_command.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"
#include "view/map_window.h"

#include <cmath>

// Translates the key once and runs its command here. Skipping the event is what lets it reach the
// menus and the toolkit, so a key that was used stops here unless its action asks to be passed on
// as well.
void MapCanvas::onKeyDown(wxKeyEvent& event)
{
    const CanvasKeyAction action = canvasKeyAction(event.GetKeyCode(), event.ControlDown(), event.AltDown());
    if (action.command != CanvasKeyCommand::PASS_ON) {
        runKeyCommand(action, event.ControlDown());
    }
    if (action.command == CanvasKeyCommand::PASS_ON || action.passOnToo) {
        event.Skip();
    }
}

#ifdef __WXGTK__
int MapCanvas::GTKIMFilterKeypress(GdkEventKey*) const
{
    // Zero reports that the input method did not take the key, so its normal handling goes on.
    return 0;
}
#endif

void MapCanvas::runKeyCommand(const CanvasKeyAction& action, bool ctrl)
{
    Workbench& bench = workbench();
    const Brush* brush = bench.brush().getCurrentBrush();
    // Without a current brush the count is 0, and nextVariation and previousVariation are still
    // called with it, so both must cope with zero variations.
    const int variations = brush ? brush->getVariationCount() : 0;
    switch (action.command) {
    case CanvasKeyCommand::CYCLE_MAP_TAB:
        bench.maps().cycleMapTab();
        break;
    case CanvasKeyCommand::NEW_DOODAD_PREVIEW:
        // Refills the shared preview in place, then repaints through the workbench's maps, not
        // just this canvas.
        fillDoodadPreview(bench.brush().getDoodadPreview(), bench.brush().brushContext());
        bench.maps().refreshViews();
        break;
    case CanvasKeyCommand::TOGGLE_EDIT_MODE:
        bench.brush().toggleEditMode();
        break;
    case CanvasKeyCommand::ASSIGN_HOTKEY: {
        const wxPoint scroll = window_->getScrollPosition();
        // The hotkey is handed the whole view: scroll position, canvas size, zoom and floor, next
        // to the brush state.
        const wxSize size = GetClientSize();
        assignHotkey(action.hotkey, {scroll.x, scroll.y, size.x, size.y, zoom_, floor_}, bench.brush(),
                     bench.hotkeys());
        break;
    }
    case CanvasKeyCommand::USE_HOTKEY:
        useHotkey(action.hotkey, {bench.hotkeys(), bench.brush(), bench.maps(), bench.palettes(), bench.frontEnd()});
        break;
    case CanvasKeyCommand::PREVIOUS_BRUSH:
        bench.brush().selectPreviousBrush();
        break;
    case CanvasKeyCommand::NEXT_VARIATION:
        bench.brush().setBrushVariation(nextVariation(bench.brush().getBrushVariation(), variations));
        bench.maps().refreshViews();
        break;
    case CanvasKeyCommand::PREVIOUS_VARIATION:
        bench.brush().setBrushVariation(previousVariation(bench.brush().getBrushVariation(), variations));
        bench.maps().refreshViews();
        break;
    case CanvasKeyCommand::LARGER_BRUSH:
        bench.brush().increaseBrushSize();
        refresh();
        break;
    case CanvasKeyCommand::SMALLER_BRUSH:
        bench.brush().decreaseBrushSize();
        refresh();
        break;
    case CanvasKeyCommand::DELETE_SELECTION:
        // Outside a map tab there is no document and nothing is deleted, but the views are still
        // repainted.
        if (MapDocument* shown = document()) {
            shown->deleteSelection();
        }
        bench.maps().refreshViews();
        break;
    case CanvasKeyCommand::SCROLL_LEFT:
        scrollByKey(-1, 0, ctrl);
        break;
    case CanvasKeyCommand::SCROLL_UP:
        scrollByKey(0, -1, ctrl);
        break;
    case CanvasKeyCommand::SCROLL_RIGHT:
        scrollByKey(1, 0, ctrl);
        break;
    case CanvasKeyCommand::SCROLL_DOWN:
        scrollByKey(0, 1, ctrl);
        break;
    case CanvasKeyCommand::FLOOR_UP:
        // Up means a smaller floor number, so this goes from 7 to 6. The change runs through the
        // workbench's maps.
        bench.maps().changeFloor(floor_ - 1);
        break;
    case CanvasKeyCommand::FLOOR_DOWN:
        bench.maps().changeFloor(floor_ + 1);
        break;
    case CanvasKeyCommand::ZOOM_IN:
        zoomByKey(true);
        break;
    case CanvasKeyCommand::ZOOM_OUT:
        zoomByKey(false);
        break;
    case CanvasKeyCommand::PASS_ON:
        break;
    }
}

void MapCanvas::scrollByKey(int directionX, int directionY, bool ctrl)
{
    const double step = keyScrollStep(zoom_, ctrl);
    const wxPoint scroll = window_->getScrollPosition();
    // The step can be fractional, so the target is cut towards zero: from scroll 100, a step of
    // 30.5 to the right gives 130 and to the left gives 69.
    window_->scrollTo(static_cast<int>(std::trunc(scroll.x + directionX * step)),
                      static_cast<int>(std::trunc(scroll.y + directionY * step)), false);
    // The pointer has not moved, but the map under it has, so its status texts are out of date.
    updatePositionStatus();
    refresh();
}

void MapCanvas::zoomByKey(bool zoomIn)
{
    const ZoomChange change = keyZoom(zoom_, zoomIn);
    const wxSize size = GetClientSize();
    // The scroll is worked out from the pointer's place in the canvas and the zoom difference, so
    // that the map point under the pointer stays there.
    const ScrollDelta delta = scrollKeepingPointer(cursor_.x, cursor_.y, size.x, size.y, change.diff);
    zoom_ = change.zoom;
    window_->scrollBy(delta.dx, delta.dy);
    updatePositionStatus();
    refresh();
}
