#pragma once
// The modal dialog "House" in which the user changes the name, the rent and
// the guildhall flag of one house; its id is shown and cannot be changed.
// OK writes into the house only when every check passed, and marks the map
// changed when it changed the house. Ends with 1 after OK, 0 after Cancel.
#include <wx/dialog.h>

class House;
class Map;
class wxCheckBox;

class EditHouseDialog : public wxDialog {
public:
    EditHouseDialog(wxWindow* parent, Map& map, House& house);

private:
    void onOk(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);
    int ask(const std::string& caption, const std::string& message, long style);

    Map& map_;
    House& house_;
    wxString nameText_;
    wxString idText_;
    wxString rentText_;
    wxCheckBox* guildhall_ = nullptr;
};
