/*
 * Empties the global item type table around a test and puts fresh types into it by id.
 */
#include "support/scoped_item_types.h"

#include <memory>

ScopedItemTypes::ScopedItemTypes()
{
    reset();
}

ScopedItemTypes::~ScopedItemTypes()
{
    reset();
}

void ScopedItemTypes::reset()
{
    ItemTypeTable& table = itemTypes();
    table.clear();
    table.majorVersion = 0;
    table.minorVersion = 0;
    table.buildNumber = 0;
    table.maxItemId = 0;
}

ItemType& ScopedItemTypes::add(uint16_t id)
{
    std::unique_ptr<ItemType>& slot = itemTypes().grow(id);
    // A new object replaces the one in the slot, so a reference from an earlier add() of the same
    // id no longer holds.
    slot = std::make_unique<ItemType>();
    slot->id = id;
    return *slot;
}

ItemType& ScopedItemTypes::add(uint16_t id, ItemKind kind)
{
    ItemType& type = add(id);
    type.kind = kind;
    return type;
}
