#pragma once
// "Export minimap": a file-name pattern in which "%d" stands for the floor,
// and which floors to write (all sixteen, the ground floor or one chosen).
// OK checks the pattern and writes one picture a floor.
#include <wx/dialog.h>

class MapDocument;
class wxChoice;
class wxSpinCtrl;
class wxTextCtrl;

class ExportMiniMapWindow : public wxDialog {
public:
    ExportMiniMapWindow(wxWindow* parent, const MapDocument& document);

private:
    void onBrowse(wxCommandEvent& event);
    void onFloorOption(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);

    const MapDocument& document_;
    wxTextCtrl* fileField_;
    wxChoice* floorOption_;
    wxSpinCtrl* floorField_;
};
