#pragma once
// What the digit keys do on a map view: Ctrl+digit stores the current brush
// (drawing mode) or the tile in the middle of the view (selection mode) in
// that hotkey; the digit alone brings it back.
#include "shell/core/hotkey_slot.h"

#include <optional>

class Brush;
class BrushState;
class Map;
class NumericHotkeys;
class OpenMaps;
class PaletteList;
class Reporter;

// The part of the map a view shows: its scroll position in map pixels, its
// client size in canvas pixels, its zoom and its floor.
struct HotkeyView {
    int scrollX;
    int scrollY;
    int width;
    int height;
    double zoom;
    int floor;
};

// The slot Ctrl+digit stores; none in drawing mode without a brush. The
// middle tile is taken without the shift of the floors above ground, as
// using the hotkey scrolls back to it.
std::optional<HotkeySlot> hotkeyToAssign(bool drawingMode, const Brush* brush, const HotkeyView& view);

// The position a position hotkey leads to on the map: a slot read from the
// settings may hold any number, so it is kept on the map's tiles and floors.
HotkeySlot hotkeyPositionOnMap(const HotkeySlot& slot, const Map& map);

// What using a hotkey reaches: the slots, the brush state and its edit mode,
// the current map's views, the palettes that make a brush current, and the
// status bar.
struct HotkeyTargets {
    NumericHotkeys& hotkeys;
    BrushState& brush;
    OpenMaps& maps;
    PaletteList& palettes;
    Reporter& reporter;
};

// Stores the hotkey for the brush state's mode and brush; nothing in drawing
// mode without a brush.
void assignHotkey(int index, const HotkeyView& view, const BrushState& brush, NumericHotkeys& hotkeys);
// Goes to the hotkey's position in selection mode or makes its brush current
// in drawing mode, and says in the status bar how it went.
void useHotkey(int index, const HotkeyTargets& targets);
