#pragma once
// Everything of a map canvas that one frame draws beyond the map itself: the
// view, the pointer, the dragged selection, the pasted or previewed map under
// the pointer and the brush indicator. The canvas fills it for every paint.
#include "model/position.h"
#include "view/core/brush_indicator.h"
#include "view/core/render_bounds.h"

#include <cstdint>
#include <optional>
#include <vector>

class BaseMap;
class Tile;

struct MapScene {
    ViewGeometry view;
    // The tile under the pointer, on the current floor.
    Position mouseTile;
    // The pointer in canvas pixels and where a box selection began, in map
    // pixels.
    int cursorX = 0;
    int cursorY = 0;
    int boxStartX = 0;
    int boxStartY = 0;
    // A selection being moved with the mouse: where the move began, and the
    // selected tiles (only read while dragging). Nothing is shown while a
    // selection step is open.
    bool selectionDragging = false;
    bool selectionStepOpen = false;
    Position dragStart;
    std::vector<const Tile*> selectedTiles;
    // The house the current house or house-exit brush stands for, 0 none.
    std::uint32_t currentHouseId = 0;
    // The copy buffer while pasting, the doodad preview of a doodad brush;
    // its origin tile follows the pointer.
    const BaseMap* secondaryMap = nullptr;
    Position secondaryOrigin;
    // In drawing mode with a current brush.
    std::optional<BrushIndicatorInput> indicator;
};
