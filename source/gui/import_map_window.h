#pragma once
// "Import map": the map file to merge into a document, the offset its tiles
// move by and what becomes of its houses and spawns. OK checks the fields
// and, when they hold, merges the file.
#include <wx/dialog.h>

class MapDocument;
class wxChoice;
class wxTextCtrl;

class ImportMapWindow : public wxDialog {
public:
    ImportMapWindow(wxWindow* parent, MapDocument& document);

private:
    void onBrowse(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);

    MapDocument& document_;
    // The field texts, kept by their validators.
    wxString fileName_;
    wxString offsetX_ = "0";
    wxString offsetY_ = "0";
    wxTextCtrl* fileField_;
    wxChoice* houseChoice_;
    wxChoice* spawnChoice_;
};
