#include "shell/core/hotkey_commands.h"

#include "editing/brush_footprint.h"
#include "editing/brush_registry.h"
#include "editing/map_document.h"
#include "model/map.h"
#include "model/position.h"
#include "shell/core/map_view_geometry.h"
#include "shell/core/workbench.h"

#include <algorithm>
#include <string>

namespace {

int middleTile(int size, double zoom, int scroll)
{
    return static_cast<int>(size * zoom / TILE_PIXELS * 0.5 + scroll / TILE_PIXELS);
}

void usePosition(const HotkeySlot& slot, const std::string& number)
{
    Workbench& bench = workbench();
    MapDocument* document = bench.getCurrentDocument();
    if (!document) {
        return;
    }
    const HotkeySlot onMap = hotkeyPositionOnMap(slot, document->getMap());
    bench.switchToSelectionMode();
    bench.windows()->centreCurrentView(onMap.getX() * TILE_PIXELS, onMap.getY() * TILE_PIXELS);
    bench.windows()->showFloor(onMap.getZ());
    bench.setStatusText("Used hotkey " + number);
    bench.refreshViews();
}

void useBrush(const HotkeySlot& slot, const std::string& number)
{
    Workbench& bench = workbench();
    bench.switchToDrawingMode();
    const std::string quotedName = "\"" + slot.getBrushName() + "\"";
    Brush* brush = brushRegistry().getBrush(slot.getBrushName());
    if (!brush) {
        bench.setStatusText("Brush " + quotedName + " not found");
        return;
    }
    if (!bench.palettes().selectBrushInPalette(brush, PaletteKind::None)) {
        bench.setStatusText("Brush " + quotedName + " is not in any palette");
        return;
    }
    bench.setStatusText("Used hotkey " + number);
    bench.refreshViews();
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

void assignHotkey(int index, const HotkeyView& view)
{
    Workbench& bench = workbench();
    if (const std::optional<HotkeySlot> slot =
            hotkeyToAssign(bench.getEditMode() == DRAWING_MODE, bench.getCurrentBrush(), view)) {
        bench.setHotkey(index, *slot);
    }
}

void useHotkey(int index)
{
    const HotkeySlot& slot = workbench().getHotkey(index);
    const std::string number = std::to_string(index);
    switch (slot.getKind()) {
    case HotkeySlot::POSITION:
        usePosition(slot, number);
        break;
    case HotkeySlot::BRUSH:
        useBrush(slot, number);
        break;
    default:
        workbench().setStatusText("Unassigned hotkey " + number);
        break;
    }
}
