#pragma once
// A door item: the door id that houses use to grant access.
#include "model/item.h"

class Door : public Item {
public:
    explicit Door(uint16_t id);

    std::unique_ptr<Item> clone() const override;
    bool readAttribute(const IOMap& map, uint8_t attribute, FileNode& node) override;
    bool writeAttributes(const IOMap& map, NodeFileWriteHandle& writer) const override;

    uint8_t getDoorId() const { return doorId; }
    void setDoorId(uint8_t newDoorId) { doorId = newDoorId; }

private:
    uint8_t doorId = 0;
};
