/*
 * Builds depot items and clones them, carrying the depot id over only when the clone is a Depot
 * too.
 */
#include "model/depot.h"

Depot::Depot(uint16_t id) : Item(id, 0) {}

Depot::Depot(uint16_t id, const ItemType& type) : Item(id, 0, type) {}

std::unique_ptr<Item> Depot::clone() const
{
    std::unique_ptr<Item> copy = Item::clone();
    if (auto* depot = dynamic_cast<Depot*>(copy.get())) {
        depot->depotId = depotId;
    }
    return copy;
}
