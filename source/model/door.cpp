/*
 * Builds door items and clones them, copying the door id only when the clone is a Door.
 */
#include "model/door.h"

Door::Door(uint16_t id) : Item(id, 0) {}

Door::Door(uint16_t id, const ItemType& type) : Item(id, 0, type) {}

std::unique_ptr<Item> Door::clone() const
{
    std::unique_ptr<Item> copy = Item::clone();
    if (auto* door = dynamic_cast<Door*>(copy.get())) {
        door->doorId = doorId;
    }
    return copy;
}
