#pragma once
// A depot item: the id of the town depot it opens.
#include "model/item.h"

class Depot : public Item {
public:
    explicit Depot(uint16_t id);
    // The same, with the type the id has in the caller's item table.
    Depot(uint16_t id, const ItemType& type);

    std::unique_ptr<Item> clone() const override;

    uint8_t getDepotId() const { return depotId; }
    void setDepotId(uint8_t newDepotId) { depotId = newDepotId; }

private:
    uint8_t depotId = 0;
};
