#pragma once
// A set of changes applied and undone together by swapping: a commit swaps
// each record's payload into the map and keeps what came out in the record,
// an undo swaps it back. Placed tiles are never changed in place.
#include "editing/action_kind.h"
#include "editing/change_record.h"

#include <cstdint>
#include <memory>
#include <vector>

class MapDocument;
class QTreeNode;
class Tile;

class Action {
public:
    Action(MapDocument& document, ActionKind kind) : document_(document), kind_(kind) {}
    // A live session's actions also name the user who made them.
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    ActionKind getKind() const { return kind_; }
    bool isApplied() const { return applied_; }
    bool empty() const { return records_.empty(); }
    size_t size() const { return records_.size(); }
    const std::vector<ChangeRecord>& getRecords() const { return records_; }

    // A replacement tile, bound to the cell of the position it replaces
    // (a Tile::deepCopy of the placed tile, or a new tile of the cell).
    void addTile(std::unique_ptr<Tile> tile);
    // Room for that many more records, for an edit that knows its size.
    void reserve(size_t records) { records_.reserve(records_.size() + records); }
    void addHouseExit(HouseExitChange change);
    void addWaypoint(WaypointChange change);

    void commit();
    void undo();
    // Commits actions whose tile records are copies of distinct placed
    // tiles (a box selection's, one action a worker), the swaps of each
    // action on a thread of its own; the Selection, houses and spawns then
    // follow on this thread in the order committing one after the other
    // gives, so the result is the same.
    static void commitTogether(const std::vector<Action*>& actions);

    // The history's estimate of what the action keeps alive.
    uint64_t memorySize() const;

private:
    enum class Direction { commit, undo };

    // Runs the records in the direction's order with the Selection kept
    // busy.
    void apply(Direction direction);
    // The leaf of the last tile swapped: the records of a large edit follow
    // one another block by block, so most share the leaf of the one before.
    struct LastLeaf {
        int32_t blockX = -1;
        int32_t blockY = -1;
        QTreeNode* leaf = nullptr;
    };
    void applyRecord(ChangeRecord& record, Direction direction, LastLeaf& lastLeaf);
    void swapTile(ChangeRecord& record, Direction direction, LastLeaf& lastLeaf);
    // The two halves of commitTogether: the swaps into cells that hold a
    // tile, touching nothing shared, which return the records left for the
    // second half; then everything else in record order.
    std::vector<size_t> swapCopiesIn();
    void settleSwappedCopies(const std::vector<size_t>& leftOver);
    // What follows the swap of a tile into a cell that held one.
    void settleSwap(Tile& outgoing, Tile& incoming, Direction direction);
    void moveHouseExit(HouseExitChange& change);
    void moveWaypoint(WaypointChange& change);
    // The house and spawn bookkeeping of a tile that replaced another.
    void moveHouseMembership(Tile& outgoing, Tile& incoming, Direction direction);
    void moveSpawn(Tile& outgoing, Tile& incoming);

    MapDocument& document_;
    ActionKind kind_;
    bool applied_ = false;
    std::vector<ChangeRecord> records_;
    // What the records held after the last commit, summed while each record
    // was at hand: a second walk over a whole map's records and their tiles
    // would cost as much as the swaps. Unknown once a record is added or the
    // action is undone.
    uint64_t heldBytes_ = 0;
    bool heldBytesKnown_ = false;
};
