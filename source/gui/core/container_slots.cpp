/*
 * Answers what a slot of a container shows and what its menu offers, and puts new items into the
 * container. Items lie without gaps from slot 0, so each slot from the number held onwards is
 * empty.
 */
#include "gui/core/container_slots.h"

#include "model/container.h"

Item* containerSlotItem(const Container& container, int slot)
{
    if (slot < 0 || static_cast<size_t>(slot) >= container.getItemCount()) {
        return nullptr;
    }
    return container.getContents()[static_cast<size_t>(slot)].get();
}

bool containerIsFull(const Container& container)
{
    return container.getItemCount() >= container.getVolume();
}

std::vector<ContainerSlotMenuEntry> containerSlotMenu(bool slotHasItem, bool full)
{
    // Made before the branch because both menus contain it. In a full container a filled slot
    // still offers Edit and Remove.
    const ContainerSlotMenuEntry add{ContainerSlotId::ADD_ITEM, "&Add Item", "Add a newd item to the container",
                                     !full};
    if (!slotHasItem) {
        return {add};
    }
    return {{ContainerSlotId::EDIT_ITEM, "&Edit Item", "Open the properties menu for this item"},
            add,
            {ContainerSlotId::REMOVE_ITEM, "&Remove Item", "Remove this item from the container"}};
}

bool addItemToContainer(Container& container, int slot, uint16_t id)
{
    // Tested here too, so the volume is respected even when a caller has not asked first.
    if (id == 0 || containerIsFull(container)) {
        return false;
    }
    std::unique_ptr<Item> item = Item::create(id, Item::DEFAULT_SUBTYPE);
    // No item could be made for the id; the container has not been touched yet.
    if (!item) {
        return false;
    }
    // Raised to 0 before the cast, which would turn -1 into the largest index there is.
    container.insertItem(static_cast<size_t>(std::max(slot, 0)), std::move(item));
    return true;
}
