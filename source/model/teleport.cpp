/*
 * Copies a teleport through the base class's clone and then fills in the destination kept here.
 */
#include "model/teleport.h"

Teleport::Teleport(uint16_t id) : Item(id, 0) {}

Teleport::Teleport(uint16_t id, const ItemType& type) : Item(id, 0, type) {}

std::unique_ptr<Item> Teleport::clone() const
{
    std::unique_ptr<Item> copy = Item::clone();
    // A copy of another class has no destination and goes back unchanged.
    if (auto* teleport = dynamic_cast<Teleport*>(copy.get())) {
        teleport->setDestination(destinationX, destinationY, destinationZ);
    }
    return copy;
}

void Teleport::setDestination(int32_t x, int32_t y, int32_t z)
{
    destinationX = x;
    destinationY = y;
    destinationZ = z;
}
