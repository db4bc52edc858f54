#pragma once
// The ids of a tile's item stack, bottom first, for comparing stacks whole.
#include "model/tile.h"

#include <cstdint>
#include <vector>

inline std::vector<uint16_t> stackIds(const Tile& tile)
{
    std::vector<uint16_t> ids;
    for (const Item* item : tile.items) {
        ids.push_back(item->getId());
    }
    return ids;
}
