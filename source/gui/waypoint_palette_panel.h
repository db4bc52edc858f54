#pragma once
// The waypoint page: the map's waypoints by name.
#include "gui/palette_panel.h"

class WaypointPalettePanel : public PalettePanel {
public:
    explicit WaypointPalettePanel(wxWindow* parent);
};
