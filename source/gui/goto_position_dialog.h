#pragma once
// The modal dialog in which the user types a map position (x, y and floor)
// that the current map view is then centred on.
#include <wx/dialog.h>

#include <array>

class MapDocument;
class NumberTextCtrl;
class OpenMaps;

class GotoPositionDialog : public wxDialog {
public:
    // The fields' ranges and first values come from the document's map;
    // the current view of the maps is centred.
    GotoPositionDialog(wxWindow* parent, OpenMaps& maps, const MapDocument& document);

private:
    void onOk(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);
    // Tab and Space move the focus, Enter goes to the position; every other
    // key reaches the field.
    void onFieldKey(wxKeyEvent& event);
    void moveFocus(wxWindow& from, bool forward);
    void centreOnTypedPosition();

    OpenMaps& maps_;
    // X, Y and Z.
    std::array<NumberTextCtrl*, 3> fields_{};
};
