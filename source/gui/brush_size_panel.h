#pragma once
// "Brush Size": the square and circle buttons and the seven brush sizes.
#include "gui/button_tool_panel.h"

class BrushSizePanel : public ButtonToolPanel {
public:
    explicit BrushSizePanel(wxWindow* parent);

    void loadAllContents() override;
    void updateBrushSize(BrushShape shape, int size) override;

    // Square, then circle; the sizes in their order. Empty until built.
    const std::vector<DCButton*>& shapeButtons() const { return shapeButtons_; }
    const std::vector<DCButton*>& sizeButtons() const { return sizeButtons_; }

private:
    void forgetButtons() override;
    void onClick(wxCommandEvent& event);

    std::vector<DCButton*> shapeButtons_;
    std::vector<DCButton*> sizeButtons_;
};
