#pragma once
// The creature page: the creatures of a tileset and the spawn brush.
#include "gui/palette_panel.h"

class CreaturePalettePanel : public PalettePanel {
public:
    explicit CreaturePalettePanel(wxWindow* parent);
};
