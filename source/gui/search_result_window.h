#pragma once
// The docked pane "Search Results": one line a hit of the last map search,
// in the order of the lines' text. Selecting a line (click or keys) centres
// the current map view on its position and shows its floor. The list is
// virtual: it draws only the lines in sight, so a search without a limit
// fills it at once however many hits it has.
#include "gui/core/search_result_lines.h"

#include <wx/panel.h>

#include <string>

class OpenMaps;
class wxListCtrl;
class wxListEvent;

class SearchResultWindow : public wxPanel {
public:
    // A chosen line centres the current view of the maps on its position.
    SearchResultWindow(wxWindow* parent, OpenMaps& maps);
    ~SearchResultWindow() override;

    // Adds the line "description (x:y:z)" with its position.
    void addPosition(const std::string& description, int x, int y, int z);
    void clear();

    const SearchResultLines& lines() const { return lines_; }
    wxListCtrl* list() const { return list_; }

private:
    class ResultList;

    void onSelect(wxListEvent& event);
    void onSize(wxSizeEvent& event);

    OpenMaps& maps_;
    SearchResultLines lines_;
    wxListCtrl* list_;
};
