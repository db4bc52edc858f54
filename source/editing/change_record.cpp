/*
 * Keeps one change as a variant whose active alternative is its kind. The constructors choose the
 * alternative, the getters probe it and answer null for another kind, and exchangeTile swaps tiles
 * without changing the kind, so one record can carry a tile either way. The size estimate is built
 * on the same probing.
 */
#include "editing/change_record.h"

#include "model/container.h"
#include "model/tile.h"

#include <typeinfo>

namespace {

// What the record itself and a tile without items cost.
constexpr uint64_t recordBytes = 70;
constexpr uint64_t itemBytes = sizeof(Item);

uint64_t itemMemorySize(const Item& item)
{
    uint64_t bytes = itemBytes;
    // Most items are plain ones, told by their type alone without the
    // search through the class tree that a cast makes.
    if (typeid(item) == typeid(Item)) {
        return bytes;
    }
    // Contents are counted recursively: a container holding two plain items costs three times
    // itemBytes.
    if (const auto* container = dynamic_cast<const Container*>(&item)) {
        for (const std::unique_ptr<Item>& content : container->getContents()) {
            bytes += itemMemorySize(*content);
        }
    }
    return bytes;
}

} // namespace

ChangeRecord::ChangeRecord(std::unique_ptr<Tile> tile) : payload_(std::move(tile)) {}
ChangeRecord::ChangeRecord(HouseExitChange change)
    : payload_(std::make_unique<HouseExitChange>(std::move(change)))
{
}
ChangeRecord::ChangeRecord(WaypointChange change) : payload_(std::make_unique<WaypointChange>(std::move(change)))
{
}
// Defaulted here, where Tile is complete, because the header only declares it and deleting through
// its unique_ptr needs the full type.
ChangeRecord::~ChangeRecord() = default;
ChangeRecord::ChangeRecord(ChangeRecord&&) noexcept = default;
ChangeRecord& ChangeRecord::operator=(ChangeRecord&&) noexcept = default;

Tile* ChangeRecord::getTile() const
{
    const auto* tile = std::get_if<std::unique_ptr<Tile>>(&payload_);
    return tile ? tile->get() : nullptr;
}

HouseExitChange* ChangeRecord::getHouseExit()
{
    const auto* change = std::get_if<std::unique_ptr<HouseExitChange>>(&payload_);
    return change ? change->get() : nullptr;
}

WaypointChange* ChangeRecord::getWaypoint()
{
    const auto* change = std::get_if<std::unique_ptr<WaypointChange>>(&payload_);
    return change ? change->get() : nullptr;
}

std::optional<Position> ChangeRecord::getPosition() const
{
    if (const Tile* tile = getTile()) {
        return tile->getPosition();
    }
    if (const auto* exit = std::get_if<std::unique_ptr<HouseExitChange>>(&payload_)) {
        return (*exit)->position;
    }
    if (const auto* waypoint = std::get_if<std::unique_ptr<WaypointChange>>(&payload_)) {
        return (*waypoint)->position;
    }
    return std::nullopt;
}

std::unique_ptr<Tile> ChangeRecord::exchangeTile(std::unique_ptr<Tile> tile)
{
    // Only for tile records: std::get throws for another kind. A null tile may go in; the kind
    // stays tile, but getTile then gives null and getPosition none.
    std::unique_ptr<Tile> previous = std::move(std::get<std::unique_ptr<Tile>>(payload_));
    payload_ = std::move(tile);
    return previous;
}

uint64_t ChangeRecord::memorySize() const
{
    // House exits and waypoints cost just this base, as does a tile without ground or items;
    // creatures and spawns add nothing.
    uint64_t bytes = recordBytes;
    if (const Tile* tile = getTile()) {
        if (tile->ground) {
            bytes += itemMemorySize(*tile->ground);
        }
        for (const Item* item : tile->items) {
            bytes += itemMemorySize(*item);
        }
    }
    return bytes;
}
