/*
 * Shows and edits the properties of one map object: an item, a spawn or a creature. Each public
 * way of constructing it stores a pointer to its object and builds the matching layout, and that
 * pointer later tells OK what to write. For items the layout kind decides which controls exist,
 * and acceptItem substitutes defaults for those that do not. The window works on the object
 * itself, not on a copy, so the object has to outlive it. It ends with 1 when the values were
 * accepted and with 0 on Cancel.
 */
#include "gui/properties_window.h"

#include "gui/container_item_button.h"
#include "gui/core/container_slots.h"
#include "gui/core/item_properties_form.h"
#include "gui/core/number_field_text.h"
#include "model/container.h"
#include "model/creature.h"
#include "model/creature_type_table.h"
#include "model/depot.h"
#include "model/door.h"
#include "model/item.h"
#include "model/map.h"
#include "model/settings.h"
#include "model/spawn.h"
#include "model/teleport.h"
#include "model/tile.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <optional>

namespace {

constexpr int BORDER = 20;
// The constructor binds its handlers to these two ids and finishLayout gives them to the buttons,
// so both places have to use the same pair.
constexpr int OK_ID = 5100;
constexpr int CANCEL_ID = 5101;

wxString fromUtf8(const std::string& text)
{
    return wxString::FromUTF8(text);
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Keeps values parallel to the entries: values[i] is the number behind entry i. It appends without
// clearing, so both the choice and the vector must be empty beforehand. A negative selection
// leaves the choice blank.
void fillChoice(wxChoice& choice, const ChoiceList& list, std::vector<int32_t>& values)
{
    for (const ChoiceEntry& entry : list.entries) {
        choice.Append(fromUtf8(entry.text));
        values.push_back(entry.value);
    }
    if (list.selection >= 0) {
        choice.SetSelection(list.selection);
    }
}

// Turns the selected position back into the number fillChoice stored for it. With values 0, 3 and
// 7, selecting the third entry gives 7. The result is empty when the layout has no such choice,
// when nothing is selected, or when the position has no value.
std::optional<int32_t> selectedValue(const wxChoice* choice, const std::vector<int32_t>& values)
{
    if (!choice) {
        return std::nullopt;
    }
    const int selection = choice->GetSelection();
    if (selection == wxNOT_FOUND || selection >= static_cast<int>(values.size())) {
        return std::nullopt;
    }
    return values[static_cast<size_t>(selection)];
}

} // namespace

// The part shared by the three constructors below, which delegate to it. It builds no controls,
// because the object to show is not known yet.
PropertiesWindow::PropertiesWindow(wxWindow* parent, Reporter& messages, Map& map, Tile* tile,
                                   const wxPoint& position)
    : wxDialog(parent, wxID_ANY, "Object properties", position, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog"),
      messages_(messages), map_(map), tile_(tile)
{
    Bind(wxEVT_BUTTON, &PropertiesWindow::OnClickOK, this, OK_ID);
    Bind(wxEVT_BUTTON, &PropertiesWindow::OnClickCancel, this, CANCEL_ID);
}

PropertiesWindow::PropertiesWindow(wxWindow* parent, Reporter& messages, Map& map, Tile* tile, Item& item,
                                   const wxPoint& position)
    : PropertiesWindow(parent, messages, map, tile, position)
{
    // Must be set before the layout is built, since buildItemLayout and its helpers read
    // everything from item_.
    item_ = &item;
    buildItemLayout();
}

PropertiesWindow::PropertiesWindow(wxWindow* parent, Reporter& messages, Map& map, Tile* tile, Spawn& spawn,
                                   const wxPoint& position)
    : PropertiesWindow(parent, messages, map, tile, position)
{
    spawn_ = &spawn;
    buildSpawnLayout();
}

PropertiesWindow::PropertiesWindow(wxWindow* parent, Reporter& messages, Map& map, Tile* tile,
                                   Creature& creature, const wxPoint& position)
    : PropertiesWindow(parent, messages, map, tile, position)
{
    creature_ = &creature;
    buildCreatureLayout();
}

// Returns the box and hands out its grid through the reference. The grid belongs to the box, and
// the box to the layout it is later added to. Controls for the rows are created as children of the
// box's static box, not of the dialog.
wxStaticBoxSizer* PropertiesWindow::titledBox(const std::string& title, wxSizer*& grid)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, fromUtf8(title));
    auto* flexGrid = new wxFlexGridSizer(2, 10, 10);
    flexGrid->AddGrowableCol(1);
    grid = flexGrid;
    box->Add(flexGrid, 0, wxEXPAND);
    return box;
}

// The label takes its parent from the control, so the control must already have been created in
// the right box. One call fills exactly one row of the two-column grid.
void PropertiesWindow::addRow(wxSizer& grid, const std::string& label, wxWindow* control)
{
    grid.Add(new wxStaticText(control->GetParent(), wxID_ANY, fromUtf8(label)), 0, wxALIGN_CENTER_VERTICAL);
    grid.Add(control, 1, wxEXPAND);
}

void PropertiesWindow::addNameRow(wxSizer& grid, wxWindow* parent, const std::string& label,
                                  const std::string& name)
{
    grid.Add(new wxStaticText(parent, wxID_ANY, fromUtf8(label)), 0, wxALIGN_CENTER_VERTICAL);
    grid.Add(new wxStaticText(parent, wxID_ANY, fromUtf8(quoted(name)), wxDefaultPosition, wxDefaultSize, 0, "name"),
             1, wxEXPAND);
}

wxSpinCtrl* PropertiesWindow::makeSpin(wxWindow* parent, int minimum, int maximum, int value, const char* name)
{
    return new wxSpinCtrl(parent, wxID_ANY, wxString::Format("%d", value), wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS, minimum, maximum, value, name);
}

// Reads item_ without a check, so it is for item layouts only. The Depot layout does not call it,
// which leaves both id pointers unset there.
void PropertiesWindow::addIdRows(wxSizer& grid, wxWindow* parent)
{
    actionId_ = makeSpin(parent, ITEM_ID_RANGE.minimum, ITEM_ID_RANGE.maximum, item_->getActionId(), "actionId");
    addRow(grid, "Action ID", actionId_);
    uniqueId_ = makeSpin(parent, ITEM_ID_RANGE.minimum, ITEM_ID_RANGE.maximum, item_->getUniqueId(), "uniqueId");
    addRow(grid, "Unique ID", uniqueId_);
}

void PropertiesWindow::buildItemLayout()
{
    const ItemPropertiesLayout layout = itemPropertiesLayout(*item_);
    wxSizer* grid = nullptr;
    wxStaticBoxSizer* box = titledBox(itemPropertiesTitle(layout), grid);
    wxWindow* inBox = box->GetStaticBox();
    addNameRow(*grid, inBox, "ID " + std::to_string(item_->getId()), item_->getName());
    switch (layout) {
    case ItemPropertiesLayout::Container:
        addIdRows(*grid, inBox);
        addContents(*box);
        break;
    case ItemPropertiesLayout::Text: {
        addIdRows(*grid, inBox);
        auto* textBox = new wxBoxSizer(wxVERTICAL);
        // The caption and the field share the height 1 to 7, and the pair has weight 2 in the box
        // while the grid has 0, so extra height goes to the text.
        textBox->Add(new wxStaticText(inBox, wxID_ANY, "Text"), 1, wxEXPAND);
        text_ = new wxTextCtrl(inBox, wxID_ANY, fromUtf8(item_->getText()), wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE, wxDefaultValidator, "text");
        textBox->Add(text_, 7, wxEXPAND);
        box->Add(textBox, 2, wxEXPAND);
        break;
    }
    case ItemPropertiesLayout::Fluid:
        fluid_ = new wxChoice(inBox, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                              "fluid");
        fillChoice(*fluid_, fluidChoices(item_->isFluidContainer(), item_->hasSubtype(), item_->getSubtype()),
                   fluidValues_);
        addRow(*grid, "Type", fluid_);
        addIdRows(*grid, inBox);
        break;
    case ItemPropertiesLayout::Depot:
        town_ = new wxChoice(inBox, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                             "town");
        // The static_cast checks nothing: it relies on itemPropertiesLayout answering Depot only
        // for items that really are Depot objects.
        fillChoice(*town_, depotTownChoices(map_.towns(), static_cast<Depot*>(item_)->getDepotId()), townValues_);
        addRow(*grid, "Depot ID", town_);
        break;
    default: {
        const SpinRange count = itemCountRange(*item_);
        value_ = makeSpin(inBox, count.minimum, count.maximum, item_->getCount(), "count");
        // An item whose count cannot be edited still shows it, greyed out. acceptItem reads the
        // field all the same.
        value_->Enable(itemCountEditable(*item_));
        addRow(*grid, itemCountLabel(*item_), value_);
        addIdRows(*grid, inBox);
        // Doors and teleports have no layout of their own. They get the ordinary one plus extra
        // rows, and are recognised by their class.
        if (auto* door = dynamic_cast<Door*>(item_)) {
            doorId_ = makeSpin(inBox, DOOR_ID_RANGE.minimum, DOOR_ID_RANGE.maximum, door->getDoorId(), "doorId");
            // A door id can be edited only on a tile with a non-zero house id. Without a tile the
            // field is disabled as well.
            doorId_->Enable(tile_ && tile_->houseId != 0);
            addRow(*grid, "Door ID", doorId_);
        }
        if (auto* teleport = dynamic_cast<Teleport*>(item_)) {
            const SpinRange x = destinationRangeX(map_);
            const SpinRange y = destinationRangeY(map_);
            destinationX_ = makeSpin(inBox, x.minimum, x.maximum, teleport->getDestinationX(), "destinationX");
            destinationY_ = makeSpin(inBox, y.minimum, y.maximum, teleport->getDestinationY(), "destinationY");
            destinationZ_ = makeSpin(inBox, FLOOR_RANGE.minimum, FLOOR_RANGE.maximum, teleport->getDestinationZ(),
                                     "destinationZ");
            // Three fields have to fit into one grid cell, so they get a sizer of their own, with
            // widths in the ratio 3 to 3 to 2 for x, y and floor.
            auto* destination = new wxBoxSizer(wxHORIZONTAL);
            destination->Add(destinationX_, 3, wxEXPAND);
            destination->Add(destinationY_, 3, wxEXPAND);
            destination->Add(destinationZ_, 2, wxEXPAND);
            grid->Add(new wxStaticText(inBox, wxID_ANY, "Destination"), 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(destination, 1, wxEXPAND);
        }
        break;
    }
    }
    const bool largeIcons = settings().getBoolean(SettingId::USE_LARGE_CONTAINER_ICONS);
    const WindowPixels size = itemPropertiesWindowSize(layout, item_->getVolume(), largeIcons);
    finishLayout(box, size.width, size.height);
}

// Builds one button per slot, from 0 up to the item's volume, empty slots included. It is called
// for the Container layout alone, which the static_cast depends on.
void PropertiesWindow::addContents(wxStaticBoxSizer& box)
{
    auto* contents = new wxStaticBoxSizer(wxVERTICAL, box.GetStaticBox(), "Contents");
    auto* container = static_cast<Container*>(item_);
    const bool largeIcons = settings().getBoolean(SettingId::USE_LARGE_CONTAINER_ICONS);
    const int perRow = containerSlotsPerRow(largeIcons);
    const int volume = item_->getVolume();
    wxBoxSizer* row = nullptr;
    for (int slot = 0; slot < volume; ++slot) {
        // Starts a new row at each multiple of perRow. With 6 slots per row and a volume of 8,
        // slots 0 to 5 form the first row and 6 and 7 the second. Slot 0 always opens a row, so
        // row is set before its first use.
        if (slot % perRow == 0) {
            row = new wxBoxSizer(wxHORIZONTAL);
            contents->Add(row);
        }
        auto* button = new ContainerItemButton(this, contents->GetStaticBox(), largeIcons, map_,
                                               containerSlotItem(*container, slot), slot);
        // Kept so that refreshContainerSlots can reach the buttons. The pointers do not own them:
        // as child windows they are destroyed with their parent.
        slots_.push_back(button);
        row->Add(button);
    }
    box.Add(contents, 2, wxEXPAND);
}

// Looks up the item for each button again by slot index, since a change to the contents can move
// items to other slots. For a spawn or creature window item_ is null, the cast yields null, and
// nothing happens.
void PropertiesWindow::refreshContainerSlots()
{
    const auto* container = dynamic_cast<const Container*>(item_);
    if (!container) {
        return;
    }
    for (ContainerItemButton* slot : slots_) {
        slot->setItem(containerSlotItem(*container, slot->getIndex()));
    }
}

void PropertiesWindow::buildSpawnLayout()
{
    wxSizer* grid = nullptr;
    wxStaticBoxSizer* box = titledBox("Spawn Properties", grid);
    // The upper limit depends on a user setting, so the same spawn can offer a different range
    // after that setting changes.
    const SpinRange size = spawnSizeRange(settings().getInteger(SettingId::MAX_SPAWN_RADIUS));
    value_ = makeSpin(box->GetStaticBox(), size.minimum, size.maximum, spawn_->radius, "spawnSize");
    addRow(*grid, "Spawn size", value_);
    finishLayout(box, 220, 100);
}

void PropertiesWindow::buildCreatureLayout()
{
    wxSizer* grid = nullptr;
    wxStaticBoxSizer* box = titledBox("Creature Properties", grid);
    // The name comes from the creature type table, looked up by the creature's own name, and is
    // shown as plain text. Only the interval can be edited.
    addNameRow(*grid, box->GetStaticBox(), "Creature ", creatureTypes().getTypeName(creature_->name));
    value_ = makeSpin(box->GetStaticBox(), SPAWN_INTERVAL_RANGE.minimum, SPAWN_INTERVAL_RANGE.maximum,
                      creature_->spawnTime, "spawnInterval");
    addRow(*grid, "Spawn interval", value_);
    finishLayout(box, 220, 120);
}

// The last step of every layout: it adds the buttons and sets the size, so all rows must be in
// content by then.
void PropertiesWindow::finishLayout(wxSizer* content, int width, int height)
{
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(content, 3, wxEXPAND | wxALL, BORDER);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, OK_ID, "OK"), 1, wxEXPAND);
    buttons->Add(new wxButton(this, CANCEL_ID, "Cancel"), 1, wxEXPAND);
    layout->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, BORDER);
    SetSizer(layout);
    // The layout's own size, grown to what the toolkit's controls need: the
    // spin controls of some themes are wider than the old fixed sizes.
    const wxSize needed = layout->ComputeFittingWindowSize(this);
    // Each direction is decided separately. If 220 by 100 is asked for and the controls need 260
    // by 90, the window becomes 260 by 100.
    SetSize(std::max(width, needed.x), std::max(height, needed.y));
}

// Hands over the typed text along with the control's value, because the text can hold input the
// control has not taken over yet. The limits go along for the same call.
int PropertiesWindow::spinValue(const wxSpinCtrl& spin)
{
    return numberFieldValue(spin.GetTextValue().utf8_string(), spin.GetValue(), spin.GetMin(), spin.GetMax());
}

// Creature and spawn take their one number directly. An item can be refused, and then the window
// stays open with the user's input still in place.
void PropertiesWindow::OnClickOK(wxCommandEvent&)
{
    if (creature_) {
        creature_->spawnTime = spinValue(*value_);
    } else if (spawn_) {
        spawn_->radius = spinValue(*value_);
    } else if (!acceptItem()) {
        return;
    }
    EndModal(1);
}

bool PropertiesWindow::acceptItem()
{
    ItemPropertiesInput input;
    // A control the layout did not build counts as its default: 1 for the count, 0 for the other
    // numbers. A text item, for example, passes its two ids from the fields, count 1 and door id
    // 0.
    const auto valueOf = [](const wxSpinCtrl* spin, int otherwise) { return spin ? spinValue(*spin) : otherwise; };
    input.uniqueId = valueOf(uniqueId_, 0);
    input.actionId = valueOf(actionId_, 0);
    input.count = valueOf(value_, 1);
    input.doorId = valueOf(doorId_, 0);
    input.destinationX = valueOf(destinationX_, 0);
    input.destinationY = valueOf(destinationY_, 0);
    input.destinationZ = valueOf(destinationZ_, 0);
    // Stays empty when there is no such choice or nothing is selected, which keeps "not chosen"
    // distinct from a real value of 0.
    input.fluid = selectedValue(fluid_, fluidValues_);
    input.town = selectedValue(town_, townValues_);
    if (text_) {
        input.text = text_->GetValue().utf8_string();
    }
    const ItemPropertiesPlace place{map_, tile_, settings().getBoolean(SettingId::WARN_FOR_DUPLICATE_ID)};
    // The entered values reach the item only through this call. Its answer decides whether
    // OnClickOK closes the window.
    return acceptItemProperties(*item_, place, input, messages_);
}

void PropertiesWindow::OnClickCancel(wxCommandEvent&)
{
    EndModal(0);
}
