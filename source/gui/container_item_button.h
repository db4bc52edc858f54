#pragma once
// One slot of a container's contents in its properties window: a left
// click edits the slot's item or adds one to an empty slot, the right
// button offers Edit, Add and Remove. Additions and removals change the
// container at once; it belongs to the window's copy of the tile.
#include "gui/item_button.h"

class Container;
class Item;
class Map;
class PropertiesWindow;

class ContainerItemButton : public ItemButton {
public:
    // The window whose container the slot shows; the parent is the box the
    // slot lies in.
    ContainerItemButton(PropertiesWindow* window, wxWindow* parent, bool large, Map& map, Item* item, int index);

    // Shows the item's sprite, or nothing without one.
    void setItem(Item* item);
    Item* getItem() const { return item_; }
    int getIndex() const { return index_; }
    // The container holds as many items as its volume.
    bool isContainerFull() const;

private:
    void OnMouseClick(wxMouseEvent& event);
    void OnMouseRightRelease(wxMouseEvent& event);
    void OnAddItem(wxCommandEvent& event);
    void OnEditItem(wxCommandEvent& event);
    void OnRemoveItem(wxCommandEvent& event);
    Container& container() const;

    PropertiesWindow* window_;
    Map& map_;
    Item* item_;
    int index_;
};
