/*
 * Turns mouse clicks and menu commands on one container slot into changes of the window's
 * container. A left click calls the edit or add handler directly, while a right click refills the
 * shared popup menu, whose commands come back to the same handlers by their ids. A successful
 * addition or removal ends in the window's refreshContainerSlots, because one change can alter
 * which item the other slots show.
 */
#include "gui/container_item_button.h"

#include "gui/container_item_popup_menu.h"
#include "gui/core/container_slots.h"
#include "gui/find_item_dialog.h"
#include "gui/properties_window.h"
#include "model/container.h"
#include "model/item.h"
#include "model/item_type.h"
#include "model/reporter.h"

ContainerItemButton::ContainerItemButton(PropertiesWindow* window, wxWindow* parent, bool large, Map& map,
                                         Item* item, int index)
    : ItemButton(parent, wxID_ANY, wxDefaultPosition, DCButton::PUSH, large ? DCButton::LARGE : DCButton::SMALL,
                 item ? item->getClientId() : 0),
      window_(window), map_(map), item_(item), index_(index)
{
    // Bound after the button's own press handler, so it is asked first and
    // takes its place.
    Bind(wxEVT_LEFT_DOWN, &ContainerItemButton::OnMouseClick, this);
    Bind(wxEVT_RIGHT_UP, &ContainerItemButton::OnMouseRightRelease, this);
    // The popup menu is opened on this button, so its commands arrive here and act on this slot,
    // although all slots share one menu.
    Bind(wxEVT_MENU, &ContainerItemButton::OnAddItem, this, ContainerSlotId::ADD_ITEM);
    Bind(wxEVT_MENU, &ContainerItemButton::OnEditItem, this, ContainerSlotId::EDIT_ITEM);
    Bind(wxEVT_MENU, &ContainerItemButton::OnRemoveItem, this, ContainerSlotId::REMOVE_ITEM);
}

void ContainerItemButton::setItem(Item* item)
{
    item_ = item;
    // Client id 0 stands for an empty slot, as in the constructor.
    setSprite(item ? item->getClientId() : 0);
    Refresh();
}

Container& ContainerItemButton::container() const
{
    // The cast is unchecked: the window's item has to be a Container as long as it has slots.
    return static_cast<Container&>(*window_->getItem());
}

bool ContainerItemButton::isContainerFull() const
{
    return containerIsFull(container());
}

void ContainerItemButton::OnMouseClick(wxMouseEvent&)
{
    // The handlers ignore their event, so a blank one is enough for a direct call. An empty slot
    // of a full container does nothing.
    wxCommandEvent unused;
    if (item_) {
        OnEditItem(unused);
    } else if (!isContainerFull()) {
        OnAddItem(unused);
    }
}

void ContainerItemButton::OnMouseRightRelease(wxMouseEvent&)
{
    ContainerItemPopupMenu& menu = ContainerItemPopupMenu::getInstance();
    // Must come before the popup, since the shared menu may still hold the entries of another
    // slot.
    menu.update(*this);
    PopupMenu(&menu);
}

void ContainerItemButton::OnEditItem(wxCommandEvent&)
{
    if (!item_) {
        return;
    }
    // Opens a further properties window on the slot's item, 10 pixels right of and below this one.
    // ShowModal blocks, so the window can live on the stack.
    PropertiesWindow nested(window_->GetParent(), window_->messages(), map_, nullptr, *item_, window_->GetPosition() + wxPoint(10, 10));
    nested.ShowModal();
}

void ContainerItemButton::OnAddItem(wxCommandEvent&)
{
    FindItemDialog chooser(window_, "Choose Item to add");
    chooser.setItemFilter([](const ItemType& type) { return type.isPickupable(); });
    chooser.ShowModal();
    const int id = chooser.getResultId();
    // Ids of 0 or below are turned away before the cast to 16 bits, which would make 65535 out of
    // -1.
    if (id > 0 && addItemToContainer(container(), index_, static_cast<uint16_t>(id))) {
        window_->refreshContainerSlots();
    }
}

void ContainerItemButton::OnRemoveItem(wxCommandEvent&)
{
    if (!item_) {
        return;
    }
    const int answer = window_->messages().popupDialog(
        "Remove Item", "Are you sure you want to remove this item from the container?", DIALOG_STYLE_YES_NO);
    // The slots are refreshed only after a removal that succeeded. Until the refresh item_ still
    // holds the old pointer, so nothing may use it in between.
    if (answer == DIALOG_YES && container().removeItem(item_)) {
        window_->refreshContainerSlots();
    }
}
