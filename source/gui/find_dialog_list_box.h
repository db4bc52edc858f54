#pragma once
// The result list of a find dialog, rows of 32 pixels drawn on demand: either
// one message row (the prompt for a longer text, or "no matches") or one row
// a brush, with its icon and name.
#include <wx/vlbox.h>

#include <vector>

class Brush;

class FindDialogListBox : public wxVListBox {
public:
    FindDialogListBox(wxWindow* parent, wxWindowID id);

    // The prompt row: the text is too short to search.
    void showPrompt();
    // The brushes found, in order, the first selected; the no-matches row
    // when there are none.
    void showBrushes(std::vector<Brush*> brushes);
    bool showsBrushes() const { return !prompt_ && !noMatches_; }
    // The brush of the selected row; none on a message row or without a selection.
    Brush* getSelectedBrush() const;

private:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const override;
    wxCoord OnMeasureItem(size_t row) const override;

    // Not owned: the brush registry keeps them.
    std::vector<Brush*> brushes_;
    bool prompt_ = true;
    bool noMatches_ = false;
};
