/*
 * Shows the waypoints of map_ as rows that hold just a name; the brush, the view and the map edits
 * find the waypoint again by that text. A new waypoint enters the map unnamed, and the end of its
 * label edit either names it or takes it out. Accelerators are switched off when an edit begins
 * and on again when it ends. refreshMapContents refills the rows from the map and has to end an
 * open edit before it deletes them.
 */
#include "gui/waypoint_palette_panel.h"

#include "editing/brush_registry.h"
#include "editing/waypoint_brush.h"
#include "gui/core/waypoint_name_edit.h"
#include "gui/core/waypoint_palette_rows.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/waypoint.h"
#include "shell/core/workbench.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace {

constexpr int LIST_ID = 7041;
constexpr int ADD_ID = 7042;
constexpr int REMOVE_ID = 7043;

// A null waypoint is handed on as it is; without a registered waypoint brush the call does
// nothing.
void placeWaypointWithBrush(const Waypoint* waypoint)
{
    if (WaypointBrush* brush = brushRegistry().builtins().waypoint) {
        brush->setWaypoint(waypoint);
    }
}

} // namespace

WaypointPalettePanel::WaypointPalettePanel(wxWindow* parent) : PalettePanel(parent, PaletteKind::Waypoint)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Waypoints");
    list_ = new wxListCtrl(box->GetStaticBox(), LIST_ID, wxDefaultPosition, wxDefaultSize,
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS | wxLC_NO_HEADER, wxDefaultValidator,
                           "listCtrl");
    list_->InsertColumn(0, "UNNAMED", wxLIST_FORMAT_LEFT, 200);
    box->Add(list_, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    addButton_ = new wxButton(box->GetStaticBox(), ADD_ID, "Add", wxDefaultPosition, wxSize(50, -1), 0,
                              wxDefaultValidator, "button");
    removeButton_ = new wxButton(box->GetStaticBox(), REMOVE_ID, "Remove", wxDefaultPosition, wxSize(70, -1), 0,
                                 wxDefaultValidator, "button");
    buttons->Add(addButton_, 0);
    buttons->Add(removeButton_, 1);
    box->Add(buttons, 0, wxEXPAND);
    GetSizer()->Add(box, 1, wxEXPAND);

    addButton_->Bind(wxEVT_BUTTON, &WaypointPalettePanel::onAdd, this);
    removeButton_->Bind(wxEVT_BUTTON, &WaypointPalettePanel::onRemove, this);
    list_->Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, &WaypointPalettePanel::onBeginEdit, this);
    list_->Bind(wxEVT_LIST_END_LABEL_EDIT, &WaypointPalettePanel::onEndEdit, this);
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, &WaypointPalettePanel::onSelected, this);
    // Runs here with map_ still null, which gives the list and buttons their state for no map.
    refreshMapContents();
}

wxString WaypointPalettePanel::GetName() const
{
    return "Waypoint Palette";
}

void WaypointPalettePanel::setMap(Map* map)
{
    map_ = map;
}

void WaypointPalettePanel::refreshMapContents()
{
    // The rows go: a name being typed is given up, and so is the unnamed
    // waypoint it was meant for (the edit's end takes it out).
    if (list_->GetEditControl()) {
        list_->EndEditLabel(true);
    }
    list_->DeleteAllItems();
    const bool enabled = waypointControlsEnabled(map_);
    list_->Enable(enabled);
    addButton_->Enable(enabled);
    removeButton_->Enable(enabled);
    if (!map_) {
        return;
    }
    long row = 0;
    for (const std::string& name : waypointRowNames(map_->waypoints())) {
        list_->InsertItem(row++, wxString::FromUTF8(name));
    }
}

long WaypointPalettePanel::selectedRow() const
{
    // The start value -1 makes the search begin at row 0.
    return list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

std::string WaypointPalettePanel::rowName(long row) const
{
    return list_->GetItemText(row).utf8_string();
}

Brush* WaypointPalettePanel::getSelectedBrush() const
{
    const long row = selectedRow();
    // Asking for the brush also sets its waypoint, so a caller gets it ready for the current
    // selection. The name is looked up in the map on each call, and without a map or a selected
    // row the brush gets null.
    placeWaypointWithBrush(map_ && row >= 0 ? map_->waypoints().getWaypoint(rowName(row)) : nullptr);
    return brushRegistry().builtins().waypoint;
}

void WaypointPalettePanel::onAdd(wxCommandEvent&)
{
    if (!map_) {
        return;
    }
    // The waypoint must be in the map before the edit opens: onEndEdit passes the row's empty text
    // as the old name. The row goes in at index 0, whatever rows are there, so EditLabel can
    // address it directly.
    addUnnamedWaypoint(*map_);
    list_->InsertItem(0, wxString());
    list_->EditLabel(0);
}

void WaypointPalettePanel::onRemove(wxCommandEvent&)
{
    const long row = selectedRow();
    if (!map_ || row < 0) {
        return;
    }
    // The name comes from the row, so the map's waypoint is removed before the row is deleted.
    removeWaypoint(*map_, rowName(row));
    list_->DeleteItem(row);
    startRefreshTimer();
}

void WaypointPalettePanel::onBeginEdit(wxListEvent&)
{
    // The keys typed belong to the name, not to the menus.
    workbench().disableAccelerators();
}

void WaypointPalettePanel::onEndEdit(wxListEvent& event)
{
    // The row still has its old text while this event is handled, and the typed text is in the
    // event: retyping "Temple" as "Depot" gives "Temple" here and "Depot" as newName.
    const std::string oldName = rowName(event.GetIndex());
    const std::string newName = event.GetLabel().utf8_string();
    // Without a map the outcome is Unchanged, so the Renamed case can use map_ without a check.
    const WaypointNameEdit outcome =
        map_ ? editWaypointName(*map_, oldName, newName, event.IsEditCancelled()) : WaypointNameEdit::Unchanged;
    switch (outcome) {
    case WaypointNameEdit::Unchanged: break;
    case WaypointNameEdit::Renamed:
        // The map now holds the waypoint under its new name, so the lookup must use that one.
        placeWaypointWithBrush(map_->waypoints().getWaypoint(newName));
        startRefreshTimer();
        break;
    case WaypointNameEdit::RefusedDuplicate:
    case WaypointNameEdit::RefusedDuplicateOfUnnamed:
        workbench().frontEnd().setStatusText("There already is a waypoint with this name.");
        [[fallthrough]];
    case WaypointNameEdit::DiscardedUnnamed:
    case WaypointNameEdit::Removed:
        // The row keeps its text until the refill; the list finishes the
        // edit before its rows may go.
        event.Veto();
        if (outcome != WaypointNameEdit::RefusedDuplicate) {
            // Deferred until this handler has returned, because a refill deletes the row being
            // edited. A plain refused duplicate needs no refill, as the veto already leaves the
            // old name in its row.
            CallAfter([] { workbench().maps().retellCurrentMap(); });
        }
        break;
    }
    // Reached with every outcome, since no case returns early; a return above would leave the
    // accelerators off.
    workbench().enableAccelerators();
}

void WaypointPalettePanel::onSelected(wxListEvent& event)
{
    if (!map_) {
        return;
    }
    // A row whose name the map doesn't know moves neither the brush nor the view.
    const Waypoint* waypoint = map_->waypoints().getWaypoint(rowName(event.GetIndex()));
    if (!waypoint) {
        return;
    }
    placeWaypointWithBrush(waypoint);
    workbench().maps().setScreenCenterPosition(waypoint->position.x, waypoint->position.y, waypoint->position.z);
}
