/*
 * Runs the palette page on which houses are listed by town, added, edited and removed, and where
 * one of two toggles decides which house brush is offered. A change flows downwards: the map fills
 * the towns, a town fills the houses, a house row sets state_, and showState copies state_ into
 * the controls. Rows carry plain Town and House pointers, so they must be renewed whenever the
 * map's towns or houses change. After a user's action the palettes are asked to select the brush
 * again, which must come after the lists and state_ are up to date.
 */
#include "gui/house_palette_panel.h"

#include "editing/brush_registry.h"
#include "editing/house_brush.h"
#include "editing/house_exit_brush.h"
#include "gui/edit_house_dialog.h"
#include "gui/palette_window.h"
#include "model/house.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/reporter.h"
#include "shell/core/workbench.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/tglbtn.h>

namespace {

constexpr int TOWN_CHOICE_ID = 7034;
constexpr int HOUSE_LIST_ID = 7035;
constexpr int ADD_ID = 7036;
constexpr int EDIT_ID = 7037;
constexpr int REMOVE_ID = 7038;
constexpr int HOUSE_TILES_ID = 7039;
constexpr int SELECT_EXIT_ID = 7040;
constexpr int RELAYOUT_TIMER_ID = 7081;
constexpr int RELAYOUT_DELAY_MS = 100;

wxButton* button(wxWindow* parent, int id, const char* label, int width)
{
    return new wxButton(parent, id, label, wxDefaultPosition, wxSize(width, -1));
}

wxToggleButton* toggle(wxWindow* parent, int id, const char* label)
{
    return new wxToggleButton(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
}

} // namespace

HousePalettePanel::HousePalettePanel(wxWindow* parent)
    : PalettePanel(parent, PaletteKind::House), relayoutTimer_(this, RELAYOUT_TIMER_ID)
{
    auto* housesBox = new wxStaticBoxSizer(wxVERTICAL, this, "Houses");
    // The controls are children of the static box, not of the panel. Their command events climb to
    // the panel, where the handlers below are bound by id.
    wxWindow* housesParent = housesBox->GetStaticBox();
    towns_ = new wxChoice(housesParent, TOWN_CHOICE_ID, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                          wxDefaultValidator, "choice");
    housesBox->Add(towns_, 0, wxEXPAND);
    houses_ = new wxListBox(housesParent, HOUSE_LIST_ID, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                            wxLB_SINGLE | wxLB_NEEDED_SB, wxDefaultValidator, "listBox");
    housesBox->Add(houses_, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    add_ = button(housesParent, ADD_ID, "Add", 50);
    edit_ = button(housesParent, EDIT_ID, "Edit", 50);
    remove_ = button(housesParent, REMOVE_ID, "Remove", 70);
    for (wxButton* each : {add_, edit_, remove_}) {
        buttons->Add(each, 1);
    }
    housesBox->Add(buttons, 0, wxEXPAND);
    GetSizer()->Add(housesBox, 1, wxEXPAND);

    auto* brushesBox = new wxStaticBoxSizer(wxVERTICAL, this, "Brushes");
    houseTiles_ = toggle(brushesBox->GetStaticBox(), HOUSE_TILES_ID, "House tiles");
    selectExit_ = toggle(brushesBox->GetStaticBox(), SELECT_EXIT_ID, "Select Exit");
    brushesBox->Add(houseTiles_, 0, wxEXPAND);
    brushesBox->Add(selectExit_, 0, wxEXPAND);
    GetSizer()->Add(brushesBox, 0, wxEXPAND);

    Bind(wxEVT_CHOICE, &HousePalettePanel::onTownChoice, this, TOWN_CHOICE_ID);
    Bind(wxEVT_LISTBOX, &HousePalettePanel::onHouseSelected, this, HOUSE_LIST_ID);
    Bind(wxEVT_LISTBOX_DCLICK, &HousePalettePanel::onHouseDoubleClick, this, HOUSE_LIST_ID);
    Bind(wxEVT_BUTTON, &HousePalettePanel::onAdd, this, ADD_ID);
    Bind(wxEVT_BUTTON, &HousePalettePanel::onEdit, this, EDIT_ID);
    Bind(wxEVT_BUTTON, &HousePalettePanel::onRemove, this, REMOVE_ID);
    Bind(wxEVT_TOGGLEBUTTON, &HousePalettePanel::onHouseTiles, this, HOUSE_TILES_ID);
    Bind(wxEVT_TOGGLEBUTTON, &HousePalettePanel::onSelectExit, this, SELECT_EXIT_ID);
    Bind(wxEVT_TIMER, &HousePalettePanel::onRelayout, this, RELAYOUT_TIMER_ID);
    // No map is set yet, so the controls take the initial values of state_.
    showState();
}

void HousePalettePanel::setMap(Map* map)
{
    // The brush must not keep a house of the map the page lets go of.
    if (HouseBrush* brush = brushRegistry().builtins().house) {
        brush->setHouse(nullptr);
    }
    // A null map is allowed: refreshMapContents then finds no towns and leaves both lists empty.
    map_ = map;
    refreshMapContents();
}

void HousePalettePanel::refreshMapContents()
{
    // Read before Clear drops the selection, so that the refill can choose its row from the one
    // shown before.
    const int shownBefore = towns_->GetSelection();
    towns_->Clear();
    houses_->Clear();
    const std::vector<TownEntry> entries = map_ ? townEntries(map_->towns()) : std::vector<TownEntry>();
    state_.showTowns(!entries.empty());
    if (entries.empty()) {
        showState();
        return;
    }
    for (const TownEntry& entry : entries) {
        // Client data is an untyped, non-const pointer, hence the cast; the readers here turn it
        // back into a const Town.
        towns_->Append(wxString::FromUTF8(entry.name), const_cast<Town*>(entry.town));
    }
    // Towns are appended in the order of the entries, so an entry's index is also its row.
    selectTown(townEntryAfterRefill(shownBefore, static_cast<int>(entries.size())));
}

// Shows the houses of the town in the given row and selects the first of them. With no map or no
// towns, only state_ and the controls are updated.
void HousePalettePanel::selectTown(int index)
{
    if (!map_ || towns_->IsEmpty()) {
        state_.showTown(false);
        showState();
        return;
    }
    const auto* town = static_cast<const Town*>(towns_->GetClientData(index));
    // A row may carry a null town. Its houses are still listed, as houseRows gives them for null,
    // but state_ is told that no town is shown and onAdd refuses to add there.
    state_.showTown(town != nullptr);
    fillHouseList(town);
    selectHouse(0);
    // Setting the selection from code sends no choice event, so this does not come back through
    // onTownChoice.
    towns_->SetSelection(index);
}

// Needs a map, which both callers check first. Clearing leaves no row selected, so the caller has
// to select one afterwards.
void HousePalettePanel::fillHouseList(const Town* town)
{
    houses_->Clear();
    for (const HouseRow& row : houseRows(*map_, town)) {
        houses_->Append(wxString::FromUTF8(row.text), row.house);
    }
}

// The row matters only when the list has rows, so callers may pass 0 for an empty list. The map
// views are redrawn because the selected house may be another one now.
void HousePalettePanel::selectHouse(int row)
{
    const bool anyRows = !houses_->IsEmpty();
    state_.showHouses(anyRows);
    if (anyRows) {
        houses_->SetSelection(row);
    }
    showState();
    workbench().maps().refreshViews();
}

House* HousePalettePanel::getSelectedHouse() const
{
    const int row = houses_->GetSelection();
    return row == wxNOT_FOUND ? nullptr : static_cast<House*>(houses_->GetClientData(row));
}

// Copies state_ into the controls and reads nothing back. A clicked toggle has already flipped by
// itself; setting both from the mode lets at most one stay pressed, and SetValue sends no event
// that would call the handlers again.
void HousePalettePanel::showState()
{
    towns_->Enable(state_.listsEnabled);
    houses_->Enable(state_.listsEnabled);
    add_->Enable(state_.addEnabled);
    edit_->Enable(state_.editEnabled);
    remove_->Enable(state_.removeEnabled);
    houseTiles_->Enable(state_.togglesEnabled);
    selectExit_->Enable(state_.togglesEnabled);
    houseTiles_->SetValue(state_.mode == HousePageState::Mode::HouseTiles);
    selectExit_->SetValue(state_.mode == HousePageState::Mode::Exit);
}

void HousePalettePanel::selectFirstBrush()
{
    // state_ is told whether there is a house to work on, since the mode it settles on may depend
    // on that.
    state_.pressHouseTiles(!houses_->IsEmpty());
    showState();
}

Brush* HousePalettePanel::getSelectedBrush() const
{
    const BuiltinBrushes& builtins = brushRegistry().builtins();
    // Either built-in brush may be missing from the registry; the page then offers none.
    if (!builtins.house || !builtins.houseExit) {
        return nullptr;
    }
    return houseBrushOffered(state_.mode, getSelectedHouse(), *builtins.house, *builtins.houseExit);
}

// Finds the brush's house by id, switches to its town and then selects its row. The answer is
// false for another kind of brush, without a map, or when the map has no house of that id.
bool HousePalettePanel::selectBrush(Brush* brush)
{
    auto* houseBrush = dynamic_cast<HouseBrush*>(brush);
    if (!houseBrush || !map_) {
        return false;
    }
    const House* house = map_->houses().getHouse(houseBrush->getHouseId());
    if (!house) {
        return false;
    }
    // Must come before the search for the row, because it refills the list with the houses of that
    // town.
    selectTown(townEntryOfHouse(townEntries(map_->towns()), *house));
    for (unsigned row = 0; row < houses_->GetCount(); ++row) {
        if (static_cast<const House*>(houses_->GetClientData(row))->id == house->id) {
            selectHouse(static_cast<int>(row));
            break;
        }
    }
    return true;
}

void HousePalettePanel::activate()
{
    PalettePanel::activate();
    // The layout is refreshed once: the flag is cleared as the timer starts, so later activations
    // do not resize the window again.
    if (relayoutPending_) {
        relayoutTimer_.StartOnce(RELAYOUT_DELAY_MS);
        relayoutPending_ = false;
    }
}

// Called after a house was added, edited or removed. This palette is left out of the rebuild
// because the calling handler updates its rows itself.
void HousePalettePanel::housesChanged()
{
    workbench().maps().updateTitles();
    // At once, not a moment later: the other palettes' rows would otherwise
    // still point at a house that is gone.
    workbench().palettes().rebuildPalettesExcept(owningPalette());
}

void HousePalettePanel::onTownChoice(wxCommandEvent& event)
{
    selectTown(event.GetSelection());
    // Comes after selectTown, so that getSelectedBrush reads the new town's house and not the
    // earlier one.
    workbench().palettes().selectPaletteBrush();
}

void HousePalettePanel::onHouseSelected(wxCommandEvent& event)
{
    selectHouse(event.GetSelection());
    workbench().palettes().selectPaletteBrush();
}

void HousePalettePanel::onHouseDoubleClick(wxCommandEvent& event)
{
    const int row = event.GetSelection();
    if (row == wxNOT_FOUND) {
        return;
    }
    const Position exit = static_cast<const House*>(houses_->GetClientData(row))->getExit();
    // A default Position stands for a house without an exit, and the view then stays where it is.
    if (exit != Position()) {
        workbench().maps().setScreenCenterPosition(exit.x, exit.y, exit.z);
    }
}

void HousePalettePanel::onAdd(wxCommandEvent&)
{
    const int shown = towns_->GetSelection();
    // The town is null without a map, without a selected row or on a row that carries no town;
    // nothing is added in these cases.
    const auto* town = map_ && shown != wxNOT_FOUND ? static_cast<const Town*>(towns_->GetClientData(shown)) : nullptr;
    if (!town) {
        return;
    }
    House* house = addUnnamedHouse(*map_, town->id);
    if (!house) {
        workbench().frontEnd().popupDialog("Error", "No house id is left above the highest one.", DIALOG_STYLE_OK);
        return;
    }
    // The list is refilled rather than appended to, so the new house takes its place in the order
    // of houseRows. Its row is then found by comparing pointers.
    fillHouseList(town);
    for (unsigned row = 0; row < houses_->GetCount(); ++row) {
        if (houses_->GetClientData(row) == house) {
            selectHouse(static_cast<int>(row));
        }
    }
    // The other palettes are rebuilt before a brush is selected, so the selection works on current
    // rows.
    housesChanged();
    workbench().palettes().selectPaletteBrush();
}

void HousePalettePanel::onEdit(wxCommandEvent&)
{
    House* house = getSelectedHouse();
    if (!map_ || !house) {
        return;
    }
    EditHouseDialog dialog(wxTheApp->GetTopWindow(), *map_, *house);
    if (dialog.ShowModal() == 1) {
        // The row's text alone is replaced; its House pointer and the selection stay valid.
        houses_->SetString(houses_->GetSelection(), wxString::FromUTF8(house->getDescription()));
        housesChanged();
    }
}

void HousePalettePanel::onRemove(wxCommandEvent&)
{
    House* house = getSelectedHouse();
    if (!map_ || !house) {
        return;
    }
    // Read before the row is deleted, since the selection goes with it.
    const int row = houses_->GetSelection();
    // The house brush is passed along because it may still hold this house. The house must not be
    // used after this call, so its row is deleted next.
    removeHouse(*map_, *house, brushRegistry().builtins().house);
    houses_->Delete(row);
    // Before any palette is asked for its brush, none may list the house.
    housesChanged();
    // The count is the one after the deletion. When the last house is gone, selectHouse ignores
    // the row and tells state_ that the list is empty.
    selectHouse(rowAfterRemoval(row, static_cast<int>(houses_->GetCount())));
    workbench().palettes().selectPaletteBrush();
    workbench().maps().refreshViews();
}

void HousePalettePanel::onHouseTiles(wxCommandEvent&)
{
    state_.pressHouseTiles(!houses_->IsEmpty());
    showState();
    workbench().palettes().selectPaletteBrush();
}

void HousePalettePanel::onSelectExit(wxCommandEvent&)
{
    // Whether the exit mode is entered is up to state_, which also learns if the list has a house;
    // showState then corrects the toggles.
    state_.pressExit(!houses_->IsEmpty());
    showState();
    workbench().palettes().selectPaletteBrush();
}

void HousePalettePanel::onRelayout(wxTimerEvent&)
{
    // One pixel taller and back makes the window lay its children out again.
    if (PaletteWindow* palette = owningPalette()) {
        const wxSize size = palette->GetSize();
        // Setting the present size again would change nothing, so the height takes a detour: 600
        // becomes 601 and then 600 again.
        palette->SetSize(wxSize(size.x, size.y + 1));
        palette->SetSize(size);
    }
}
