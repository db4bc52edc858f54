#pragma once
// Gives a test the global item-type table to itself: the table is emptied
// (types and version numbers) when the object is made and again when it goes,
// so no test sees another's types.
#include "model/item_type_table.h"

#include <cstdint>

class ScopedItemTypes {
public:
    ScopedItemTypes();
    ~ScopedItemTypes();
    ScopedItemTypes(const ScopedItemTypes&) = delete;
    ScopedItemTypes& operator=(const ScopedItemTypes&) = delete;

    // Adds (or replaces) the type of the id, with the construction defaults.
    ItemType& add(uint16_t id);
    ItemType& add(uint16_t id, ItemKind kind);

private:
    static void reset();
};
