#pragma once
// The house page: the towns of the current map, the houses of the town shown
// (or those of no existing town), Add, Edit and Remove, and the two house
// brushes: "House tiles" paints tiles into the selected house, "Select Exit"
// places its exit.
#include "gui/core/house_palette_rows.h"
#include "gui/palette_panel.h"

#include <wx/timer.h>

class House;
class wxButton;
class wxChoice;
class wxListBox;
class wxToggleButton;

class HousePalettePanel : public PalettePanel {
public:
    explicit HousePalettePanel(wxWindow* parent);

    void setMap(Map* map) override;
    void refreshMapContents() override;
    void selectFirstBrush() override;
    Brush* getSelectedBrush() const override;
    int getBrushSize() const override { return 0; }
    bool selectBrush(Brush* brush) override;
    void activate() override;

    Map* map() const { return map_; }

private:
    void selectTown(int index);
    void selectHouse(int row);
    House* getSelectedHouse() const;
    // The house list's rows from the map, for the town entry shown.
    void fillHouseList(const Town* town);
    // The controls take what the state says.
    void showState();
    // The map's houses changed: its tabs' titles say so, and the other
    // palette windows list the houses anew.
    void housesChanged();

    void onTownChoice(wxCommandEvent& event);
    void onHouseSelected(wxCommandEvent& event);
    void onHouseDoubleClick(wxCommandEvent& event);
    void onAdd(wxCommandEvent& event);
    void onEdit(wxCommandEvent& event);
    void onRemove(wxCommandEvent& event);
    void onHouseTiles(wxCommandEvent& event);
    void onSelectExit(wxCommandEvent& event);
    void onRelayout(wxTimerEvent& event);

    Map* map_ = nullptr;
    wxChoice* towns_ = nullptr;
    wxListBox* houses_ = nullptr;
    wxToggleButton* houseTiles_ = nullptr;
    wxToggleButton* selectExit_ = nullptr;
    wxButton* add_ = nullptr;
    wxButton* edit_ = nullptr;
    wxButton* remove_ = nullptr;
    HousePageState state_;
    bool relayoutPending_ = true;
    wxTimer relayoutTimer_;
};
