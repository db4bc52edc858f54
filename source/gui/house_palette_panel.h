#pragma once
// The house page: the houses of a town, their tiles and exits.
#include "gui/palette_panel.h"

class HousePalettePanel : public PalettePanel {
public:
    explicit HousePalettePanel(wxWindow* parent);
};
