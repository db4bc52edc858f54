#include "gui/house_palette_panel.h"

HousePalettePanel::HousePalettePanel(wxWindow* parent) : PalettePanel(parent, PaletteKind::House) {}
