#pragma once
// The popup menu of a container slot; one menu serves every slot of every
// properties window, rebuilt before each popup.
#include <wx/menu.h>

class ContainerItemButton;

class ContainerItemPopupMenu : public wxMenu {
public:
    // Made on first use, deleted when the program ends.
    static ContainerItemPopupMenu& getInstance();

    // The entries for the slot: Edit, Add and Remove, or Add alone.
    void update(const ContainerItemButton& slot);
};
