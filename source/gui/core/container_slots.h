#pragma once
// The slots of a container's contents in the properties window: which item
// a slot shows, what its popup menu offers, and the additions and removals
// that go straight into the container.
#include <cstdint>
#include <string>
#include <vector>

class Container;
class Item;

namespace ContainerSlotId {
constexpr int ADD_ITEM = 7021;
constexpr int EDIT_ITEM = 7022;
constexpr int REMOVE_ITEM = 7023;
} // namespace ContainerSlotId

// The container's item at the slot, none at or beyond the number held.
Item* containerSlotItem(const Container& container, int slot);
// No more items fit: as many held as the volume, or more.
bool containerIsFull(const Container& container);

struct ContainerSlotMenuEntry {
    int id = 0;
    std::string label;
    std::string help;
    bool enabled = true;
};
// Edit, Add and Remove for a slot with an item, Add alone for an empty one;
// Add is disabled while the container is full.
std::vector<ContainerSlotMenuEntry> containerSlotMenu(bool slotHasItem, bool full);

// A new item of the id with its type's default subtype, before the slot's
// item or at the end; false (nothing added) for id 0 or a full container.
bool addItemToContainer(Container& container, int slot, uint16_t id);
