#pragma once
// The File menu's commands that bring other files into the editor or write
// pictures out of a map: import a map into the current one, import monster
// and NPC files, export the minimap of the current map. Their handlers are
// bound to the main frame while this lives.
#include <wx/event.h>

class wxFrame;

class ImportExportCommands : public wxEvtHandler {
public:
    explicit ImportExportCommands(wxFrame* frame);

private:
    void onImportMap(wxCommandEvent& event);
    void onImportMonsters(wxCommandEvent& event);
    void onExportMinimap(wxCommandEvent& event);

    wxFrame* frame_;
};
