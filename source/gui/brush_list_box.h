#pragma once
// A tileset page's brushes as a list: a row of 32 pixels per brush with its
// icon and name, drawn on demand.
#include "gui/brush_box.h"

#include <wx/vlbox.h>

class BrushListBox : public wxVListBox, public BrushBox {
public:
    BrushListBox(wxWindow* parent, const TilesetGroup& group);

    wxWindow* getWindow() override { return this; }
    void selectFirstBrush() override;
    Brush* getSelectedBrush() const override;
    bool selectBrush(const Brush* brush) override;

private:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const override;
    wxCoord OnMeasureItem(size_t row) const override;
};
