#include "gui/creature_palette_panel.h"

CreaturePalettePanel::CreaturePalettePanel(wxWindow* parent) : PalettePanel(parent, PaletteKind::Creature) {}
