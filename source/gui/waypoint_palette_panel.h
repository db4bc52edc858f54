#pragma once
// The waypoint page: the map's waypoints by name, named and renamed in place,
// added and removed; the row chosen is the waypoint the waypoint brush places
// and the view shows.
#include "gui/palette_panel.h"

class wxButton;
class wxListCtrl;
class wxListEvent;

class WaypointPalettePanel : public PalettePanel {
public:
    explicit WaypointPalettePanel(wxWindow* parent);

    wxString GetName() const override;
    // Shows the map's waypoints from the next refill on.
    void setMap(Map* map) override;
    void refreshMapContents() override;
    // The waypoint brush, placing the waypoint of the selected row (none
    // without one).
    Brush* getSelectedBrush() const override;

    wxListCtrl* list() const { return list_; }
    wxButton* addButton() const { return addButton_; }
    wxButton* removeButton() const { return removeButton_; }

private:
    // The first selected row, -1 without one.
    long selectedRow() const;
    // A row's text is its waypoint's name.
    std::string rowName(long row) const;
    void onAdd(wxCommandEvent& event);
    void onRemove(wxCommandEvent& event);
    void onBeginEdit(wxListEvent& event);
    void onEndEdit(wxListEvent& event);
    void onSelected(wxListEvent& event);

    Map* map_ = nullptr;
    wxListCtrl* list_ = nullptr;
    wxButton* addButton_ = nullptr;
    wxButton* removeButton_ = nullptr;
};
