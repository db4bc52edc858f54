/*
 * Fills a form from the map's present values and, on OK, hands the edited values to
 * applyMapProperties as one MapPropertiesForm. The dialog itself writes nothing to the map. The
 * map version choice drives the client version choice: each time the user changes it,
 * refillClientList rebuilds the client entries and tries to keep the earlier pick. The outcome of
 * applying the form decides whether the dialog stays open and which result it ends with.
 */
#include "gui/map_properties_window.h"

#include "editing/map_document.h"
#include "files/client_release.h"
#include "files/client_release_table.h"
#include "model/loaded_release.h"
#include "model/map.h"
#include "model/settings.h"
#include "shell/core/map_properties_form.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

constexpr int BORDER = 20;
constexpr int MAP_VERSION_ID = 7073;
constexpr int OK_ID = 5100;
constexpr int CANCEL_ID = 5101;

std::string utf8(const wxString& text)
{
    return text.utf8_string();
}

// No selection reads as empty text. That happens on the first refill, when the client list has no
// entries yet.
std::string selectedText(const wxChoice& choice)
{
    return choice.GetSelection() == wxNOT_FOUND ? std::string() : utf8(choice.GetStringSelection());
}

} // namespace

MapPropertiesWindow::MapPropertiesWindow(wxWindow* parent, Workbench& bench, MapDocument& document)
    : wxDialog(parent, wxID_ANY, "Map Properties", wxDefaultPosition, wxSize(300, 200),
               wxCAPTION | wxRESIZE_BORDER),
      bench_(bench), document_(document)
{
    const Map& map = document.getMap();
    auto* grid = new wxFlexGridSizer(2, 5, 10);
    grid->AddGrowableCol(1);

    description_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(map.getDescription()), wxDefaultPosition,
                                  wxSize(-1, 90), wxTE_MULTILINE, wxDefaultValidator, "description");
    addRow(*grid, "Map Description", description_);

    // Left empty here, because its entries depend on the map version, whose control is created
    // next.
    clientVersion_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                  wxDefaultValidator, "clientVersion");
    addRow(*grid, "Client Version", clientVersion_);

    mapVersion_ = new wxChoice(this, MAP_VERSION_ID, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                               wxDefaultValidator, "mapVersion");
    for (const std::string& entry : mapVersionEntries()) {
        mapVersion_->Append(wxString::FromUTF8(entry));
    }
    mapVersion_->SetSelection(mapVersionEntryIndex(map.getVersion().otbmVersion));
    addRow(*grid, "Map Version", mapVersion_);

    auto* sizes = new wxBoxSizer(wxHORIZONTAL);
    width_ = makeSizeField("width", map.getWidth());
    height_ = makeSizeField("height", map.getHeight());
    sizes->Add(width_, 1, wxEXPAND);
    sizes->Add(height_, 1, wxEXPAND);
    // addRow takes a window, but this cell holds a sizer with two fields, so the row is added by
    // hand.
    grid->Add(new wxStaticText(this, wxID_ANY, "Map Dimensions"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(sizes, 1, wxEXPAND);

    houseFile_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(map.getHouseFilename()), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "houseFile");
    // With the setting off, release id 3 leaves the field greyed out and id 4 enables it. onOk
    // reads the field either way, so a disabled one passes the map's present name on.
    houseFile_->Enable(getLoadedClientReleaseId() > 3 || settings().getBoolean(SettingId::USE_760_HOUSES));
    addRow(*grid, "External Housefile", houseFile_);
    spawnFile_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(map.getSpawnFilename()), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "spawnFile");
    addRow(*grid, "External Spawnfile", spawnFile_);

    // Setting a selection from code sends no choice event, so the first fill is called directly.
    // It needs the map version selected above, and it must run before the map's own release can be
    // looked up in the list.
    refillClientList();
    // An unknown release id, or a release not listed for this map version, leaves the selection as
    // the refill made it.
    if (const ClientRelease* own = ClientReleaseTable::findById(int(map.getVersion().clientReleaseId))) {
        const int found = clientVersion_->FindString(wxString::FromUTF8(own->getName()), true);
        if (found != wxNOT_FOUND) {
            clientVersion_->SetSelection(found);
        }
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, OK_ID, "OK"), 1, wxEXPAND);
    buttons->Add(new wxButton(this, CANCEL_ID, "Cancel"), 1, wxEXPAND);
    // The buttons have ids of their own, so the dialog must be told which one Escape presses and
    // which one confirms.
    SetEscapeId(CANCEL_ID);
    SetAffirmativeId(OK_ID);

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(grid, 1, wxEXPAND | wxALL, BORDER);
    layout->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, BORDER);
    SetSizerAndFit(layout);

    mapVersion_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { refillClientList(); });
    Bind(wxEVT_BUTTON, &MapPropertiesWindow::onOk, this, OK_ID);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(1); }, CANCEL_ID);
}

// The grid has two columns, so a row is exactly two additions, label first. Adding one item more
// or less would shift all the rows after it.
void MapPropertiesWindow::addRow(wxSizer& grid, const char* label, wxWindow* control)
{
    grid.Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid.Add(control, 1, wxEXPAND);
}

// The range reaches down to a smaller map's own size, so the field shows it
// as it is instead of the least size it reads as.
wxSpinCtrl* MapPropertiesWindow::makeSizeField(const char* name, int mapSize)
{
    return new wxSpinCtrl(this, wxID_ANY, wxString::Format("%d", mapSize), wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS, std::min(leastMapSizeField, mapSize), greatestMapSizeField, mapSize, name);
}

void MapPropertiesWindow::refillClientList()
{
    // Taken before Clear, which drops the selection. The text is kept rather than the index,
    // because the same release may stand at another place in the new list.
    const std::string remembered = selectedText(*clientVersion_);
    clientVersion_->Clear();
    const std::vector<std::string> entries = clientEntriesFor(selectedText(*mapVersion_));
    for (const std::string& entry : entries) {
        clientVersion_->Append(wxString::FromUTF8(entry));
    }
    const int kept = keptClientEntry(entries, remembered);
    // A negative index means the earlier pick has no counterpart. Nothing is selected then, and
    // the form would carry an empty client version.
    if (kept >= 0) {
        clientVersion_->SetSelection(kept);
    }
}

void MapPropertiesWindow::onOk(wxCommandEvent&)
{
    // A release switch runs the event loop under its load bar; a second
    // press of OK meanwhile is not a second request.
    if (applying_) {
        return;
    }
    applying_ = true;
    // The values are matched to the form's fields by position. Neighbours share a type, so
    // swapping two of them, such as width and height, would still compile.
    const MapPropertiesForm form{selectedText(*mapVersion_), selectedText(*clientVersion_),
                                 utf8(description_->GetValue()), utf8(houseFile_->GetValue()),
                                 utf8(spawnFile_->GetValue()), width_->GetValue(), height_->GetValue()};
    const MapPropertiesOutcome outcome = applyMapProperties(bench_, document_, form);
    // Cleared before the outcome is looked at, so that after StayOpen the next press of OK is
    // handled again.
    applying_ = false;
    // The window may have been ended while the loop ran.
    if (outcome == MapPropertiesOutcome::StayOpen || !IsModal()) {
        return;
    }
    EndModal(outcome == MapPropertiesOutcome::SwitchFailed ? 0 : 1);
}
