#pragma once
// The modal "Object properties" window of one thing on a map: an item (its
// ids and, by its kind, its count, contents, text, fluid, town, door id or
// destination), a spawn's size or a creature's spawn interval. It edits the
// object it is handed, which belongs to a copy of a tile or to a container,
// and nothing else: OK (1) writes the accepted values into it, Cancel (0)
// writes nothing.
#include <wx/dialog.h>

#include <cstdint>
#include <string>
#include <vector>

class ContainerItemButton;
class Creature;
class Item;
class Map;
class Reporter;
class Spawn;
class Tile;
class wxChoice;
class wxSizer;
class wxSpinCtrl;
class wxStaticBoxSizer;
class wxTextCtrl;

class PropertiesWindow : public wxDialog {
public:
    // The parent is the main frame, whichever window opens the dialog; the
    // messages are the front end's boxes the checks show and ask through.
    PropertiesWindow(wxWindow* parent, Reporter& messages, Map& map, Tile* tile, Item& item,
                     const wxPoint& position = wxDefaultPosition);
    PropertiesWindow(wxWindow* parent, Reporter& messages, Map& map, Tile* tile, Spawn& spawn,
                     const wxPoint& position = wxDefaultPosition);
    PropertiesWindow(wxWindow* parent, Reporter& messages, Map& map, Tile* tile, Creature& creature,
                     const wxPoint& position = wxDefaultPosition);

    Item* getItem() const { return item_; }
    Map& getMap() const { return map_; }
    Reporter& messages() const { return messages_; }
    // The container's slots in order, each shown again from the container.
    void refreshContainerSlots();

private:
    PropertiesWindow(wxWindow* parent, Reporter& messages, Map& map, Tile* tile, const wxPoint& position);
    void buildItemLayout();
    void buildSpawnLayout();
    void buildCreatureLayout();
    // The box of the layout's title with its grid of label and control rows.
    wxStaticBoxSizer* titledBox(const std::string& title, wxSizer*& grid);
    static void addRow(wxSizer& grid, const std::string& label, wxWindow* control);
    static void addNameRow(wxSizer& grid, wxWindow* parent, const std::string& label, const std::string& name);
    static wxSpinCtrl* makeSpin(wxWindow* parent, int minimum, int maximum, int value, const char* name);
    void addIdRows(wxSizer& grid, wxWindow* parent);
    void addContents(wxStaticBoxSizer& box);
    void finishLayout(wxSizer* content, int width, int height);

    void OnClickOK(wxCommandEvent& event);
    void OnClickCancel(wxCommandEvent& event);
    bool acceptItem();
    // The value of the spin as its text gives it: a number too long for it
    // saturates at its bound.
    static int spinValue(const wxSpinCtrl& spin);

    wxSpinCtrl* value_ = nullptr;
    wxSpinCtrl* actionId_ = nullptr;
    wxSpinCtrl* uniqueId_ = nullptr;
    wxSpinCtrl* doorId_ = nullptr;
    wxChoice* town_ = nullptr;
    // The value of each entry of the town and the fluid choice.
    std::vector<int32_t> townValues_;
    std::vector<int32_t> fluidValues_;
    wxSpinCtrl* destinationX_ = nullptr;
    wxSpinCtrl* destinationY_ = nullptr;
    wxSpinCtrl* destinationZ_ = nullptr;
    wxChoice* fluid_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    std::vector<ContainerItemButton*> slots_;
    Reporter& messages_;
    Map& map_;
    Tile* tile_;
    Item* item_ = nullptr;
    Creature* creature_ = nullptr;
    Spawn* spawn_ = nullptr;
};
