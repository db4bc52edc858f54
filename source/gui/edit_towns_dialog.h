#pragma once
// The modal dialog in which the user lists, adds, renames, repositions and
// removes the towns of a map. It edits copies; only OK writes them into the
// map, after checking every town.
#include "gui/core/town_drafts.h"

#include <wx/dialog.h>

#include <array>
#include <optional>

class MapDocument;
class OpenMaps;
class wxButton;
class wxListBox;
class wxTextCtrl;

class EditTownsDialog : public wxDialog {
public:
    // OK marks the map as changed in the titles of the open maps.
    EditTownsDialog(wxWindow* parent, OpenMaps& maps, MapDocument& document);

private:
    void onListSelection(wxCommandEvent& event);
    void onAdd(wxCommandEvent& event);
    void onRemove(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);

    // The id in the id field, when it names a copy.
    std::optional<uint32_t> shownId() const;
    // The shown town takes the fields' values; a changed name refills the
    // list, keeping the selection when reselect is set.
    void leaveShownTown(bool reselect);
    // The list's lines from the copies; with reselect the shown town stays
    // selected (the first one is shown when it is gone).
    void refill(bool reselect);
    // Shows the copy at that position; any other position disables the fields.
    void showTown(int index);
    void enableFields(bool enable);
    void tell(const std::string& message);

    OpenMaps& maps_;
    MapDocument& document_;
    TownDrafts drafts_;
    wxListBox* list_ = nullptr;
    wxButton* remove_ = nullptr;
    wxButton* select_ = nullptr;
    wxTextCtrl* name_ = nullptr;
    wxTextCtrl* id_ = nullptr;
    // The temple's x, y and z.
    std::array<wxTextCtrl*, 3> temple_{};
};
