#pragma once
// "Tools": toggles for the editor's built-in brushes (optional border,
// eraser, doors and windows, zone flags); at most one is pressed.
#include "gui/button_tool_panel.h"

class BrushButton;

class BrushToolPanel : public ButtonToolPanel {
public:
    explicit BrushToolPanel(wxWindow* parent);

    void loadAllContents() override;
    // The brush of the first pressed tool; none when none is.
    Brush* getSelectedBrush() const override;
    // Presses the tool of the brush alone; none (or a brush of no tool)
    // releases them all and answers false.
    bool selectBrush(Brush* brush) override;

    // In field order; empty until built.
    const std::vector<BrushButton*>& buttons() const { return buttons_; }

private:
    void forgetButtons() override { buttons_.clear(); }
    void onClick(wxCommandEvent& event);

    std::vector<BrushButton*> buttons_;
};
