#pragma once
// A teleport item: the position it sends to.
#include "model/item.h"

#include <cstdint>

class Teleport : public Item {
public:
    explicit Teleport(uint16_t id);
    // The same, with the type the id has in the caller's item table.
    Teleport(uint16_t id, const ItemType& type);

    std::unique_ptr<Item> clone() const override;

    int32_t getDestinationX() const { return destinationX; }
    int32_t getDestinationY() const { return destinationY; }
    int32_t getDestinationZ() const { return destinationZ; }
    void setDestination(int32_t x, int32_t y, int32_t z);

private:
    int32_t destinationX = 0;
    int32_t destinationY = 0;
    int32_t destinationZ = 0;
};
