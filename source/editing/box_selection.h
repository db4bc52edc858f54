#pragma once
// Selecting every tile inside a box dragged on the map: which floors
// SELECTION_TYPE names, the compensated shift of the box, and how the columns
// are split among WORKER_THREADS workers.
#include "editing/selection_area.h"

#include <cstdint>
#include <vector>

class MapDocument;

struct BoxSelectionPlan {
    SelectionArea area;
    // One area a worker, side by side in columns.
    std::vector<SelectionArea> stripes;
};

// The corners in any order; currentFloor is the floor the view shows.
BoxSelectionPlan planBoxSelection(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t currentFloor);

// Cuts the columns of the area into `workers` stripes of equal width, the
// last one taking the rest; one stripe for an area one column wide.
std::vector<SelectionArea> splitColumns(const SelectionArea& area, int workers);

// Adds the tiles of the box to the selection as one selection step, read by
// the workers of the plan, and shows the status text.
void selectBox(MapDocument& document, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t currentFloor);
