/*
 * Keeps towns sorted by id, so the last key is the largest: ids 2 and 7 give 8 as free.
 */
#include "model/town.h"

bool TownList::addTown(std::unique_ptr<Town> town)
{
    const uint32_t id = town->id;
    return towns_.try_emplace(id, std::move(town)).second;
}

Town* TownList::getTown(uint32_t id) const
{
    auto found = towns_.find(id);
    return found == towns_.end() ? nullptr : found->second.get();
}

uint32_t TownList::getFreeId() const
{
    return towns_.empty() ? 1 : towns_.rbegin()->first + 1;
}
