#pragma once
// A panel that lists the item sprites of the loaded client data with their
// icons and row numbers, for checking a client release's data by eye. The
// list is filled once: the view lives only while its dialog is open. Only
// the rows in sight are drawn, so scrolling through every sprite of a real
// client stays quick.
#include <wx/panel.h>
#include <wx/vlbox.h>

#include <vector>

class Sprite;
class SpriteStore;
class wxTextCtrl;

class DatDebugViewListBox : public wxVListBox {
public:
    DatDebugViewListBox(wxWindow* parent, const SpriteStore& sprites);

    // The sprite of each row, row 0 first.
    const std::vector<Sprite*>& rows() const { return rows_; }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const override;
    wxCoord OnMeasureItem(size_t row) const override;

private:
    std::vector<Sprite*> rows_;
};

class DatDebugView : public wxPanel {
public:
    DatDebugView(wxWindow* parent, const SpriteStore& sprites);

    DatDebugViewListBox& list() { return *list_; }

private:
    wxTextCtrl* filter_;
    DatDebugViewListBox* list_;
};
