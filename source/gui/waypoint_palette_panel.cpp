#include "gui/waypoint_palette_panel.h"

WaypointPalettePanel::WaypointPalettePanel(wxWindow* parent) : PalettePanel(parent, PaletteKind::Waypoint) {}
