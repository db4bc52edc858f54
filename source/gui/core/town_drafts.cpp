/*
 * Keeps editable copies of a map's towns, so a dialog can add, change and remove towns while the
 * map stays untouched until applyTo. The caller is expected to ask removalRefusal before remove,
 * and firstFault before applyTo, since neither remove nor applyTo makes those checks itself.
 * Copies are compared with the map's towns pairwise in list order.
 */
#include "gui/core/town_drafts.h"

#include "model/house.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/town.h"

#include <algorithm>
#include <memory>

namespace {

TownDraft draftOf(const Town& town)
{
    return {town.id, town.getName(), town.temple.x, town.temple.y, town.temple.z};
}

bool templeOnMap(const TownDraft& town, uint16_t mapWidth, uint16_t mapHeight)
{
    // Positions on the map run from 0 to one before its width and height.
    return town.templeX >= 0 && town.templeX < mapWidth && town.templeY >= 0 && town.templeY < mapHeight &&
           town.templeZ >= 0 && town.templeZ <= mapMaxFloor;
}

} // namespace

TownDrafts::TownDrafts(const TownList& towns)
{
    for (const auto& [id, town] : towns) {
        // Keeps the list's own order, which differsFrom relies on when it walks both side by side.
        towns_.push_back(draftOf(*town));
    }
}

// The pointer goes into the vector, so a later add or remove can invalidate it; look the town up
// again afterwards.
TownDraft* TownDrafts::find(uint32_t id)
{
    const auto at = std::find_if(towns_.begin(), towns_.end(), [id](const TownDraft& town) { return town.id == id; });
    return at == towns_.end() ? nullptr : &*at;
}

std::optional<size_t> TownDrafts::indexOf(uint32_t id) const
{
    for (size_t i = 0; i < towns_.size(); ++i) {
        if (towns_[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

TownDraft& TownDrafts::add()
{
    // With ids 1, 2 and 5 the new town gets 6: gaps are not filled. An empty list starts at 1, and
    // the id of a removed highest town is given out again.
    uint32_t highest = 0;
    for (const TownDraft& town : towns_) {
        highest = std::max(highest, town.id);
    }
    TownDraft town;
    town.id = highest + 1;
    town.name = "Unnamed Town";
    towns_.push_back(town);
    return towns_.back();
}

std::string TownDrafts::removalRefusal(uint32_t id, const HouseList& houses)
{
    // Houses refer to their town by id alone, so one match is enough to refuse.
    const bool used = std::any_of(houses.begin(), houses.end(),
                                  [id](const auto& entry) { return entry.second->townId == id; });
    return used ? "You cannot delete a town which still has houses associated with it." : std::string();
}

bool TownDrafts::remove(uint32_t id)
{
    const auto index = indexOf(id);
    if (!index) {
        return false;
    }
    towns_.erase(towns_.begin() + static_cast<std::ptrdiff_t>(*index));
    return true;
}

std::string TownDrafts::firstFault(uint16_t mapWidth, uint16_t mapHeight) const
{
    for (const TownDraft& town : towns_) {
        if (town.name.empty()) {
            return "You can't have a town with an empty name.";
        }
        // On a map 100 wide, x = 99 passes and x = 100 is refused.
        if (!templeOnMap(town, mapWidth, mapHeight)) {
            return "The town " + town.name + " has an invalid temple position.";
        }
    }
    return std::string();
}

bool TownDrafts::differsFrom(const TownList& towns) const
{
    // Equal sizes are needed for the walk below, which moves the draft iterator without checking
    // for the end.
    if (towns.size() != towns_.size()) {
        return true;
    }
    auto draft = towns_.begin();
    for (const auto& [id, town] : towns) {
        if (!(draftOf(*town) == *draft++)) {
            return true;
        }
    }
    return false;
}

bool TownDrafts::applyTo(Map& map) const
{
    // Has to come before the clearing, while the map still holds the old towns to compare with.
    if (!differsFrom(map.towns())) {
        return false;
    }
    TownList& towns = map.towns();
    towns.clear();
    for (const TownDraft& draft : towns_) {
        // Each town is built anew from its draft, which carries just the id, name and temple
        // position.
        auto town = std::make_unique<Town>(draft.id);
        town->setName(draft.name);
        town->temple = Position(draft.templeX, draft.templeY, draft.templeZ);
        towns.addTown(std::move(town));
    }
    map.setChanged();
    return true;
}
