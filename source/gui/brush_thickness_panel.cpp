/*
 * Turns a slider step into a thickness percentage for the workbench's brush. Activating the panel,
 * moving the slider and clicking the check box each make the owning palette the active one before
 * they change the brush.
 */
#include "gui/brush_thickness_panel.h"

#include "gui/core/brush_tool_buttons.h"
#include "gui/palette_window.h"
#include "shell/core/workbench.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/slider.h>

namespace {

constexpr int CHECK_BOX_ID = 7044;
constexpr int SLIDER_ID = 7045;

} // namespace

BrushThicknessPanel::BrushThicknessPanel(wxWindow* parent) : PalettePanel(parent, PaletteKind::None)
{
    // The controls go into the sizer the base class has set up, so GetSizer must not be null by
    // now.
    checkBox_ = new wxCheckBox(this, CHECK_BOX_ID, "Use custom thickness", wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "check");
    // Starts at step 5 of 1 to 10; these are steps, which doodadThicknessPercent converts, not
    // percentages.
    slider_ = new wxSlider(this, SLIDER_ID, 5, 1, 10, wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL,
                           wxDefaultValidator, "slider");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // An empty cell that indents the check box by 20 pixels.
    row->Add(20, 10);
    row->Add(checkBox_);
    GetSizer()->Add(row, 1, wxEXPAND);
    GetSizer()->Add(slider_, 1, wxEXPAND);
    // A drag counts once it ends; key and page steps at once.
    for (const wxEventTypeTag<wxScrollEvent>& type : {wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                             wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM}) {
        slider_->Bind(type, &BrushThicknessPanel::onSliderMoved, this);
    }
    checkBox_->Bind(wxEVT_CHECKBOX, &BrushThicknessPanel::onCheckBox, this);
}

void BrushThicknessPanel::activate()
{
    workbench().palettes().activatePalette(owningPalette());
    workbench().brush().setBrushThickness(doodadThicknessPercent(slider_->GetValue()));
}

void BrushThicknessPanel::onSliderMoved(wxScrollEvent& event)
{
    event.Skip();
    // SetValue sends no check box event, so onCheckBox does not run and the brush is set once,
    // below.
    checkBox_->SetValue(true);
    workbench().palettes().activatePalette(owningPalette());
    // The percentage is passed as a ratio out of 100.
    workbench().brush().setCustomThickness(true, doodadThicknessPercent(event.GetPosition()), 100);
}

void BrushThicknessPanel::onCheckBox(wxCommandEvent&)
{
    workbench().palettes().activatePalette(owningPalette());
    // Passes on just the on or off state, with -1 in place of both ratio numbers.
    workbench().brush().setCustomThickness(checkBox_->GetValue(), -1, -1);
}
