/*
 * Stores what the user is working with in a numbered slot and brings it back later. assignHotkey
 * lets hotkeyToAssign build the slot from the edit mode, the brush and the view; useHotkey
 * branches on the slot's kind to usePosition or useBrush. Both of these switch the edit mode and,
 * when they succeed, report the hotkey's number and refresh the views.
 */
#include "shell/core/hotkey_commands.h"

#include "editing/brush_footprint.h"
#include "editing/brush_registry.h"
#include "editing/map_document.h"
#include "model/map.h"
#include "model/position.h"
#include "shell/core/map_view_geometry.h"
#include "model/reporter.h"
#include "shell/core/brush_state.h"
#include "shell/core/numeric_hotkeys.h"
#include "shell/core/open_maps.h"
#include "shell/core/palette_list.h"

#include <algorithm>
#include <string>

namespace {

int middleTile(int size, double zoom, int scroll)
{
    // Half of the tiles that fit in the view, plus the tiles scrolled past, with the fraction cut
    // off. A larger zoom factor means that more tiles fit.
    return static_cast<int>(size * zoom / TILE_PIXELS * 0.5 + scroll / TILE_PIXELS);
}

void usePosition(const HotkeySlot& slot, const std::string& number, const HotkeyTargets& targets)
{
    MapDocument* document = targets.maps.getCurrentDocument();
    if (!document) {
        return;
    }
    // Limited on each use against the current map, so the stored slot keeps its numbers and still
    // fits a larger map opened later.
    const HotkeySlot onMap = hotkeyPositionOnMap(slot, document->getMap());
    targets.brush.switchToSelectionMode();
    targets.maps.windows()->centreCurrentView(onMap.getX() * TILE_PIXELS, onMap.getY() * TILE_PIXELS);
    targets.maps.windows()->showFloor(onMap.getZ());
    targets.reporter.setStatusText("Used hotkey " + number);
    targets.maps.refreshViews();
}

void useBrush(const HotkeySlot& slot, const std::string& number, const HotkeyTargets& targets)
{
    // Comes before the lookup, so the editor is left in drawing mode even when the brush is not
    // found.
    targets.brush.switchToDrawingMode();
    const std::string quotedName = "\"" + slot.getBrushName() + "\"";
    // The slot holds a name and no pointer, so it survives a change of the loaded brushes and may
    // name one that is gone.
    Brush* brush = brushRegistry().getBrush(slot.getBrushName());
    if (!brush) {
        targets.reporter.setStatusText("Brush " + quotedName + " not found");
        return;
    }
    // The palette makes the brush current, which keeps the two in step; a brush that no palette
    // shows is reported instead of being selected.
    if (!targets.palettes.selectBrushInPalette(brush, PaletteKind::None)) {
        targets.reporter.setStatusText("Brush " + quotedName + " is not in any palette");
        return;
    }
    targets.reporter.setStatusText("Used hotkey " + number);
    targets.maps.refreshViews();
}

} // namespace

std::optional<HotkeySlot> hotkeyToAssign(bool drawingMode, const Brush* brush, const HotkeyView& view)
{
    if (drawingMode) {
        if (!brush) {
            return std::nullopt;
        }
        return HotkeySlot::forBrush(*brush);
    }
    return HotkeySlot::atPosition(middleTile(view.width, view.zoom, view.scrollX),
                                  middleTile(view.height, view.zoom, view.scrollY), view.floor);
}

HotkeySlot hotkeyPositionOnMap(const HotkeySlot& slot, const Map& map)
{
    const Position onMap = MapBounds{map.getWidth(), map.getHeight()}.clamp(slot.getX(), slot.getY(), slot.getZ());
    return HotkeySlot::atPosition(onMap.x, onMap.y, onMap.z);
}

void assignHotkey(int index, const HotkeyView& view, const BrushState& brush, NumericHotkeys& hotkeys)
{
    // An empty result leaves the slot's earlier content in place.
    if (const std::optional<HotkeySlot> slot =
            hotkeyToAssign(brush.getEditMode() == DRAWING_MODE, brush.getCurrentBrush(), view)) {
        hotkeys.set(index, *slot);
    }
}

void useHotkey(int index, const HotkeyTargets& targets)
{
    const HotkeySlot& slot = targets.hotkeys.get(index);
    const std::string number = std::to_string(index);
    switch (slot.getKind()) {
    case HotkeySlot::POSITION:
        usePosition(slot, number, targets);
        break;
    case HotkeySlot::BRUSH:
        useBrush(slot, number, targets);
        break;
    default:
        targets.reporter.setStatusText("Unassigned hotkey " + number);
        break;
    }
}
