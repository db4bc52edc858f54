#pragma once
// "Brush Thickness": how densely a doodad brush places its doodads. The
// slider steps through the thickness table; moving it turns custom thickness
// on, the check box turns it on and off.
#include "gui/palette_panel.h"

class wxCheckBox;
class wxSlider;

class BrushThicknessPanel : public PalettePanel {
public:
    explicit BrushThicknessPanel(wxWindow* parent);

    wxString GetName() const override { return "Brush Thickness"; }
    // The slider's thickness becomes the ratio; the check box is not read.
    void activate() override;

    wxSlider* slider() const { return slider_; }
    wxCheckBox* checkBox() const { return checkBox_; }

private:
    void onSliderMoved(wxScrollEvent& event);
    void onCheckBox(wxCommandEvent& event);

    wxSlider* slider_;
    wxCheckBox* checkBox_;
};
