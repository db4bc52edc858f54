#pragma once
// A door item: the door id that houses use to grant access.
#include "model/item.h"

class Door : public Item {
public:
    explicit Door(uint16_t id);
    // The same, with the type the id has in the caller's item table.
    Door(uint16_t id, const ItemType& type);

    std::unique_ptr<Item> clone() const override;

    uint8_t getDoorId() const { return doorId; }
    void setDoorId(uint8_t newDoorId) { doorId = newDoorId; }

private:
    uint8_t doorId = 0;
};
