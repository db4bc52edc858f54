/*
 * Holds the item types in slots indexed by id, which are added on demand and outlive their types.
 */
#include "model/item_type_table.h"

namespace {

constexpr std::size_t initialSlotCount = 7;
constexpr std::size_t growthStep = 600;

} // namespace

ItemTypeTable::ItemTypeTable() : slots_(initialSlotCount) {}

ItemTypeTable::~ItemTypeTable() = default;

const ItemType& ItemTypeTable::sharedDefaultType()
{
    static const ItemType sharedDefault;
    return sharedDefault;
}

std::unique_ptr<ItemType>& ItemTypeTable::grow(uint16_t id)
{
    std::size_t size = slots_.size();
    // Id 700 takes 7 slots to 607 and then 1207; the resize may move the slots, so references from
    // earlier calls end.
    while (id >= size) {
        size += growthStep;
    }
    slots_.resize(size);
    return slots_[id];
}

void ItemTypeTable::clear()
{
    for (std::unique_ptr<ItemType>& slot : slots_) {
        slot.reset();
    }
}

