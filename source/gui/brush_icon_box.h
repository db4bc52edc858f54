#pragma once
// A tileset page's brushes as a grid of toggle buttons, as many columns as
// the PALETTE_COL_COUNT setting gives for the button size.
#include "gui/brush_box.h"

#include <wx/scrolwin.h>

#include <vector>

class BrushButton;

class BrushIconBox : public wxScrolledWindow, public BrushBox {
public:
    BrushIconBox(wxWindow* parent, const TilesetGroup& group, bool large);

    wxWindow* getWindow() override { return this; }
    void selectFirstBrush() override;
    Brush* getSelectedBrush() const override;
    bool selectBrush(const Brush* brush) override;

    const std::vector<BrushButton*>& buttons() const { return buttons_; }
    int columns() const { return columns_; }

private:
    void releaseAll();
    void scrollIntoView(BrushButton* button);
    void onClickBrushButton(wxCommandEvent& event);

    std::vector<BrushButton*> buttons_;
    int columns_;
};
