/*
 * Keeps one menu, made at the first request, and refills it for the slot about to open it. No
 * window owns the menu, so a wxModule deletes it when the toolkit shuts down.
 */
#include "gui/container_item_popup_menu.h"

#include "gui/container_item_button.h"
#include "gui/core/container_slots.h"

#include <wx/module.h>

namespace {

ContainerItemPopupMenu* instance = nullptr;

// The menu goes while the toolkit is still there to take it down.
class ContainerItemPopupMenuModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override
    {
        delete instance;
        // Reset so that a later getInstance would make a new menu and not return the deleted one.
        instance = nullptr;
    }

private:
    wxDECLARE_DYNAMIC_CLASS(ContainerItemPopupMenuModule);
};

// Registers the class with the toolkit, which finds the module by it and runs its OnInit and
// OnExit.
wxIMPLEMENT_DYNAMIC_CLASS(ContainerItemPopupMenuModule, wxModule);

} // namespace

ContainerItemPopupMenu& ContainerItemPopupMenu::getInstance()
{
    if (!instance) {
        instance = new ContainerItemPopupMenu;
    }
    return *instance;
}

void ContainerItemPopupMenu::update(const ContainerItemButton& slot)
{
    // The entries behind a destroyed one move up, so position 0 is emptied until nothing is left.
    while (GetMenuItemCount() > 0) {
        Destroy(FindItemByPosition(0));
    }
    for (const ContainerSlotMenuEntry& entry : containerSlotMenu(slot.getItem() != nullptr, slot.isContainerFull())) {
        Append(entry.id, wxString::FromUTF8(entry.label), wxString::FromUTF8(entry.help))->Enable(entry.enabled);
    }
}
