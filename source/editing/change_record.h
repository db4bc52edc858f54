#pragma once
// One entry of an Action: what is to be swapped into the map and, after the
// swap, what came out of it. A record owns its payload: a whole tile with
// everything on it, a house exit or a waypoint position.
#include "model/position.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

class Tile;

enum class ChangeKind : uint32_t {
    released = 0,
    tile = 1,
    houseExit = 2,
    waypoint = 3,
};

struct HouseExitChange {
    uint32_t houseId = 0;
    Position position;
};

struct WaypointChange {
    std::string name;
    Position position;
};

class ChangeRecord {
public:
    explicit ChangeRecord(std::unique_ptr<Tile> tile);
    explicit ChangeRecord(HouseExitChange change);
    explicit ChangeRecord(WaypointChange change);
    ~ChangeRecord();
    ChangeRecord(ChangeRecord&&) noexcept;
    ChangeRecord& operator=(ChangeRecord&&) noexcept;

    ChangeKind getKind() const { return static_cast<ChangeKind>(payload_.index()); }

    // The payload of each kind; none for a record of another kind.
    Tile* getTile() const;
    HouseExitChange* getHouseExit();
    WaypointChange* getWaypoint();
    // The position the record changes; none for a released record.
    std::optional<Position> getPosition() const;

    // Hands the tile out and takes another in its place.
    std::unique_ptr<Tile> exchangeTile(std::unique_ptr<Tile> tile);
    // Whether the cell held no tile when the record's tile was last swapped
    // in, so that undoing leaves it without one again.
    bool cellHeldNoTile() const { return cellHeldNoTile_; }
    void setCellHeldNoTile(bool held) { cellHeldNoTile_ = held; }

    // An estimate of the bytes the record keeps alive, the items of its tile
    // (and of their containers) included.
    uint64_t memorySize() const;

private:
    // The rare kinds stand behind a pointer: a record of a whole-map edit is
    // a pointer and a kind, and moves as cheaply as one.
    std::variant<std::monostate, std::unique_ptr<Tile>, std::unique_ptr<HouseExitChange>,
                 std::unique_ptr<WaypointChange>>
        payload_;
    bool cellHeldNoTile_ = false;
};
