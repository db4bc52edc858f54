#pragma once
// The modal dialog in which the user edits the current map's description,
// client release, map version, size and side-file names. It ends with 1
// after OK or Cancel and with 0 when a release switch failed and the maps
// have to be closed.
#include <wx/dialog.h>

class MapDocument;
class Workbench;
class wxChoice;
class wxSpinCtrl;
class wxTextCtrl;

class MapPropertiesWindow : public wxDialog {
public:
    // OK may switch the editor's client release, which the Workbench does.
    MapPropertiesWindow(wxWindow* parent, Workbench& bench, MapDocument& document);

private:
    void addRow(wxSizer& grid, const char* label, wxWindow* control);
    wxSpinCtrl* makeSizeField(const char* name, int mapSize);
    void refillClientList();
    void onOk(wxCommandEvent& event);

    Workbench& bench_;
    MapDocument& document_;
    bool applying_ = false;
    wxTextCtrl* description_ = nullptr;
    wxChoice* clientVersion_ = nullptr;
    wxChoice* mapVersion_ = nullptr;
    wxSpinCtrl* width_ = nullptr;
    wxSpinCtrl* height_ = nullptr;
    wxTextCtrl* houseFile_ = nullptr;
    wxTextCtrl* spawnFile_ = nullptr;
};
