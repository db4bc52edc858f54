/*
 * Builds the creature page's controls and ties them to one palette state. Handlers for the
 * tileset, the creature list and the toggles change that state first, redraw the controls from it,
 * and then have the owning palette's brush picked again. Redrawing is a chain: showTilesets ends
 * in showCreatures, which ends in showToggles, so starting at one link also refreshes the later
 * ones. Spawn time and spawn size are not kept in the state; they live in the spin fields and are
 * read from there whenever a brush or its size is asked for.
 */
#include "gui/creature_palette_panel.h"

#include "editing/brush_registry.h"
#include "editing/material_catalog.h"
#include "gui/palette_window.h"
#include "model/settings.h"
#include "model/text_helpers.h"
#include "shell/core/workbench.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include <algorithm>

namespace {

constexpr int TILESET_CHOICE_ID = 7054;
constexpr int CREATURE_LIST_ID = 7055;
constexpr int CREATURE_TOGGLE_ID = 7056;
constexpr int SPAWN_TOGGLE_ID = 7057;
constexpr int SPAWN_TIME_ID = 7058;
constexpr int SPAWN_SIZE_ID = 7059;
const wxSize SPIN_FIELD_SIZE(50, 20);

// At least 50 x 20 pixels: GTK cannot draw its spin buttons, entry and
// arrows side by side, any smaller than its own best size, so that wins.
wxSpinCtrl* spinField(wxWindow* parent, int id, SpinRange range, int value)
{
    // The start value is pulled into the range before the control sees it: with limits 1 and 10, a
    // stored 15 starts as 10.
    auto* field = new wxSpinCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                 range.minimum, range.maximum, std::clamp(value, range.minimum, range.maximum),
                                 "wxSpinCtrl");
    wxSize size = field->GetBestSize();
    // IncTo raises width and height separately, so a best size of 120 x 18 becomes 120 x 20 and is
    // never made narrower.
    size.IncTo(SPIN_FIELD_SIZE);
    field->SetMinSize(size);
    return field;
}

} // namespace

CreaturePalettePanel::CreaturePalettePanel(wxWindow* parent) : PalettePanel(parent, PaletteKind::Creature)
{
    // The order matters: bindEvents and refreshMapContents use the control pointers that
    // buildControls sets. The base class must already have given the panel a sizer, because both
    // boxes are added to GetSizer().
    buildControls();
    bindEvents();
    refreshMapContents();
}

void CreaturePalettePanel::buildControls()
{
    buildCreatureBox();
    buildBrushBox();
}

void CreaturePalettePanel::buildCreatureBox()
{
    auto* creatures = new wxStaticBoxSizer(wxVERTICAL, this, "Creatures");
    tilesetChoice_ = new wxChoice(creatures->GetStaticBox(), TILESET_CHOICE_ID, wxDefaultPosition, wxDefaultSize, 0,
                                  nullptr, 0, wxDefaultValidator, "choice");
    creatures->Add(tilesetChoice_, 0, wxEXPAND);
    creatureList_ = new wxListBox(creatures->GetStaticBox(), CREATURE_LIST_ID, wxDefaultPosition, wxDefaultSize, 0,
                                  nullptr, wxLB_SINGLE | wxLB_NEEDED_SB, wxDefaultValidator, "listBox");
    creatures->Add(creatureList_, 1, wxEXPAND);
    // Proportion 1 here against 0 for the brush box gives the creature list all the spare height
    // of the page.
    GetSizer()->Add(creatures, 1, wxEXPAND);
}

void CreaturePalettePanel::buildBrushBox()
{
    auto* brushes = new wxStaticBoxSizer(wxVERTICAL, this, "Brushes");
    wxWindow* box = brushes->GetStaticBox();
    // GTK's spin fields are wider than a third of the page: the fields share
    // a grid with their labels and each toggle gets a row of its own below.
    auto* grid = new wxFlexGridSizer(2, 2, 0);
    // The labels keep their natural width and the fields take what is left.
    grid->AddGrowableCol(1);
    const SettingsStore& store = settings();
    spawnTimeField_ = spinField(box, SPAWN_TIME_ID, SPAWN_TIME_RANGE, store.getInteger(SettingId::DEFAULT_SPAWNTIME));
    // The range is worked out once, from the radius setting at construction; nothing in this class
    // adjusts it afterwards.
    spawnSizeField_ = spinField(box, SPAWN_SIZE_ID, spawnSizeRange(store.getInteger(SettingId::MAX_SPAWN_RADIUS)),
                                store.getInteger(SettingId::CURRENT_SPAWN_RADIUS));
    grid->Add(new wxStaticText(box, wxID_ANY, "Spawntime"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(spawnTimeField_, 0, wxEXPAND);
    grid->Add(new wxStaticText(box, wxID_ANY, "Spawn size"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(spawnSizeField_, 0, wxEXPAND);
    brushes->Add(grid, 0, wxEXPAND);
    creatureToggle_ = new wxToggleButton(box, CREATURE_TOGGLE_ID, "Place Creature", wxDefaultPosition, wxDefaultSize,
                                         0, wxDefaultValidator, "check");
    spawnToggle_ = new wxToggleButton(box, SPAWN_TOGGLE_ID, "Place Spawn", wxDefaultPosition, wxDefaultSize, 0,
                                      wxDefaultValidator, "check");
    brushes->Add(creatureToggle_, 0, wxEXPAND | wxTOP, 2);
    brushes->Add(spawnToggle_, 0, wxEXPAND | wxTOP, 2);
    GetSizer()->Add(brushes, 0, wxEXPAND);
}

void CreaturePalettePanel::bindEvents()
{
    tilesetChoice_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { onTilesetChosen(); });
    creatureList_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { onCreatureChosen(event.GetSelection()); });
    // The button's own new value is not read. The state decides which toggle is on, and
    // showToggles writes that decision over whatever the click left on the buttons.
    creatureToggle_->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) {
        state_.updateToggles();
        showToggles();
        reselectFrontBrush();
    });
    spawnToggle_->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) {
        state_.chooseSpawn();
        showToggles();
        reselectFrontBrush();
    });
    // The time goes straight to the brush settings without a new brush selection; getSelectedBrush
    // reads the same field when it is next called.
    spawnTimeField_->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) {
        workbench().palettes().activatePalette(owningPalette());
        workbench().brush().setSpawnTime(spawnTimeField_->GetValue());
    });
    spawnSizeField_->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { onSpawnSizeChanged(); });
}

void CreaturePalettePanel::refreshMapContents()
{
    state_.refill(materialCatalog());
    showTilesets();
}

void CreaturePalettePanel::showTilesets()
{
    tilesetChoice_->Clear();
    // The entries must be appended in the state's order, because a position in the choice serves
    // as the tileset index in both directions.
    for (const CreatureTilesetEntry& entry : state_.entries()) {
        tilesetChoice_->Append(utf8ToWide(entry.name));
    }
    showCreatures();
}

void CreaturePalettePanel::showCreatures()
{
    // Setting a selection from code sends no wxEVT_CHOICE, so this does not lead back into
    // onTilesetChosen.
    tilesetChoice_->SetSelection(state_.shownTileset());
    creatureList_->Clear();
    // Row positions are handed back to selectRow, so the list must mirror the state's rows one for
    // one.
    for (const CreatureRow& row : state_.rows()) {
        creatureList_->Append(utf8ToWide(row.name));
    }
    showToggles();
}

void CreaturePalettePanel::showToggles()
{
    // A negative row means no creature is selected. The list is then left as it is, which after
    // showCreatures means freshly filled without a highlight.
    if (state_.selectedRow() >= 0) {
        creatureList_->SetSelection(state_.selectedRow());
    }
    const CreatureToggles& toggles = state_.toggles();
    // Only the creature toggle can be disabled; the spawn toggle stays usable whatever the tileset
    // holds. SetValue sends no toggle event, so the handlers are not entered again.
    creatureToggle_->Enable(toggles.creatureEnabled);
    creatureToggle_->SetValue(toggles.creatureOn);
    spawnToggle_->SetValue(toggles.spawnOn);
}

void CreaturePalettePanel::reselectFrontBrush()
{
    // selectPaletteBrush is not told which palette to use, so this page's palette has to be in
    // front before the call.
    workbench().palettes().activatePalette(owningPalette());
    workbench().palettes().selectPaletteBrush();
}

void CreaturePalettePanel::onTilesetChosen()
{
    state_.selectTileset(tilesetChoice_->GetSelection());
    showCreatures();
    reselectFrontBrush();
}

void CreaturePalettePanel::onCreatureChosen(int row)
{
    // The rows themselves stay the same, so only the highlight and the toggles are redrawn.
    state_.selectRow(row);
    showToggles();
    reselectFrontBrush();
}

void CreaturePalettePanel::onSpawnSizeChanged()
{
    // Passing the size on can set this same field through updateBrushSize. A change event raised
    // by that ends here instead of sending the size round again.
    if (passingSpawnSize_) {
        return;
    }
    // Set before both calls below, so that a change event raised inside either of them is dropped.
    passingSpawnSize_ = true;
    workbench().palettes().activatePalette(owningPalette());
    workbench().brush().setBrushSize(spawnSizeField_->GetValue());
    passingSpawnSize_ = false;
}

void CreaturePalettePanel::selectFirstBrush()
{
    state_.updateToggles();
    showToggles();
}

Brush* CreaturePalettePanel::getSelectedBrush() const
{
    // The fields are read at the moment of the call, so a brush picked later carries the values
    // then shown.
    const SpawnFields fields{spawnTimeField_->GetValue(), spawnSizeField_->GetValue()};
    return state_.selectedBrush(fields, workbench().brush(), settings(), brushRegistry().builtins().spawn);
}

int CreaturePalettePanel::getBrushSize() const
{
    return spawnSizeField_->GetValue();
}

bool CreaturePalettePanel::selectBrush(Brush* brush)
{
    // Remembered beforehand because selecting a brush may switch the state to another tileset.
    // Only then is the creature list refilled; otherwise moving the highlight is enough. A brush
    // the state does not accept leaves the controls untouched.
    const int shown = state_.shownTileset();
    if (!state_.selectBrush(brush)) {
        return false;
    }
    if (state_.shownTileset() != shown) {
        showCreatures();
    } else {
        showToggles();
    }
    return true;
}

// The shape is ignored, as the page has only a size to show.
void CreaturePalettePanel::updateBrushSize(BrushShape, int size)
{
    spawnSizeField_->SetValue(size);
}

void CreaturePalettePanel::activate()
{
    workbench().palettes().activatePalette(owningPalette());
    workbench().brush().setBrushSize(spawnSizeField_->GetValue());
}
