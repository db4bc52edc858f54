#pragma once
// A toggle button of a brush box or tool panel that offers a brush: it shows
// the brush's look and has its name as tool tip.
#include "gui/dc_button.h"

class Brush;

class BrushButton : public DCButton {
public:
    BrushButton(wxWindow* parent, ButtonSize size, wxWindowID id, Brush* brush);
    Brush* brush() const { return brush_; }

private:
    Brush* brush_;
};
