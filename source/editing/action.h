#pragma once
// A set of changes applied and undone together by swapping: a commit swaps
// each record's payload into the map and keeps what came out in the record,
// an undo swaps it back. Placed tiles are never changed in place.
#include "editing/action_kind.h"
#include "editing/change_record.h"
#include "model/huge_pages.h"

#include <cstdint>
#include <memory>
#include <vector>

class HouseList;
class Map;
class MapDocument;
class QTreeNode;
class TileCell;
class Tile;

// Replacement tiles for one step, as many as a whole map's.
using RecordedTiles = LargeList<std::unique_ptr<Tile>>;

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
    const LargeList<ChangeRecord>& getRecords() const { return records_; }
    // Deletes the tiles the records from begin to end hold, for a history
    // that drops the action: the runs of one action may be dropped on
    // several threads at once. The action is only fit to be destroyed after.
    void dropTiles(size_t begin, size_t end);

    // A replacement tile, bound to the cell of the position it replaces
    // (a Tile::deepCopy of the placed tile, or a new tile of the cell).
    void addTile(std::unique_ptr<Tile> tile);
    // The same for each of the tiles in their order, for an edit that adds
    // a whole map's: the room for them is made once.
    void addTiles(RecordedTiles tiles);
    void addHouseExit(HouseExitChange change);
    void addWaypoint(WaypointChange change);

    void commit();
    void undo();
    // Commits actions whose tile records are copies of distinct placed
    // tiles (a box selection's, one action a worker), the swaps of the
    // actions side by side on the cores; the Selection, houses and spawns
    // then follow on this thread in the order committing one after the
    // other gives, so the result is the same.
    static void commitTogether(const std::vector<Action*>& actions);

    // The history's estimate of what the action keeps alive.
    uint64_t memorySize() const;

    // An action of at least this many records commits and undoes its swaps
    // in slices on the cores, to the same result; a smaller one goes record
    // after record, which costs less than starting the threads. Tests move
    // it to take either way.
    static size_t leastRecordsOnCores() { return leastRecordsOnCores_; }
    static void setLeastRecordsOnCores(size_t records) { leastRecordsOnCores_ = records; }

private:
    enum class Direction { commit, undo };

    // Runs the records in the direction's order with the Selection kept
    // busy.
    void apply(Direction direction);
    // Record after record; returns what the records hold after a commit.
    uint64_t applyInOrder(Direction direction);
    // How many records bring a listed tile into the map, in either
    // direction: what the Selection's list makes room for.
    size_t listedTilesBroughtIn() const;
    // The same result in two halves: the swaps in slices on the cores, every
    // record of one cell in the same slice in the direction's order; then
    // the index's counts, the Selection, houses and spawns in that order on
    // this thread. False, with nothing done, for an action that also moves
    // house exits or waypoints, which look at the tiles of the map.
    bool applyOnCores(Direction direction, uint64_t& heldBytes);
    struct SlicedSwaps;
    // Each record's cell group; false for an action with records of other
    // kinds than tiles.
    bool groupByCell(uint8_t* groups) const;
    // The halves, each returning what the records it swapped hold after a
    // commit.
    uint64_t swapInSlices(SlicedSwaps& swaps, Direction direction);
    uint64_t settleSlicedSwaps(SlicedSwaps& swaps, Direction direction);
    // The SettleStep flags of a record swapped in.
    static uint8_t settleStepsOf(const ChangeRecord& record, const Tile& incoming, const HouseList& houses,
                                 Direction direction);
    // The leaf of the last cell whose tile the index was asked to count: the
    // records of a large edit follow one another block by block, so many
    // share the leaf of the one before.
    struct LastLeaf {
        int32_t blockX = -1;
        int32_t blockY = -1;
        QTreeNode* leaf = nullptr;
    };
    // Creates nothing: a cell's leaf exists.
    static QTreeNode* leafOf(const Map& map, const TileCell& cell, LastLeaf& lastLeaf);
    void applyRecord(ChangeRecord& record, Direction direction, LastLeaf& lastLeaf);
    void swapTile(ChangeRecord& record, Direction direction, LastLeaf& lastLeaf);
    // The half of a tile record's swap that touches only the record, its
    // tiles and its cell, so that records of other cells may swap at the
    // same time: the incoming tile goes into the cell, and what the cell
    // held (an empty tile in place of none) into the record. Returns the
    // incoming tile.
    Tile* swapIn(ChangeRecord& record, Direction direction);
    // The other half, in the records' order: the index's counts, the
    // Selection, houses and spawns. Filled tells a cell that held no tile;
    // the leaf is the cell's where the index counts its tile anew (filled,
    // or undone where the cell held none), else unused.
    void settleSwapIn(ChangeRecord& record, Tile& incoming, bool filled, QTreeNode* leaf, Direction direction);
    // The two halves of commitTogether: the swaps into cells that hold a
    // tile, touching nothing shared, which return the records left for the
    // second half; then everything else in record order.
    // Also tells how many of the copies swapped in are listed.
    std::vector<size_t> swapCopiesIn(size_t& listed);
    void settleSwappedCopies(const std::vector<size_t>& leftOver);
    // What follows the swap of a tile into a cell that held one.
    void settleSwap(Tile& outgoing, Tile& incoming, Direction direction);
    // What follows the swap of a tile into a cell that held none, but the
    // index's count: the tile joins its house and the spawns.
    void joinHouseAndSpawns(Tile& incoming);
    void moveHouseExit(HouseExitChange& change);
    void moveWaypoint(WaypointChange& change);
    // The house and spawn bookkeeping of a tile that replaced another.
    void moveHouseMembership(Tile& outgoing, Tile& incoming, Direction direction);
    void moveSpawn(Tile& outgoing, Tile& incoming);

    MapDocument& document_;
    ActionKind kind_;
    bool applied_ = false;
    LargeList<ChangeRecord> records_;
    // What the records held after the last commit, summed while each record
    // was at hand: a second walk over a whole map's records and their tiles
    // would cost as much as the swaps. Unknown once a record is added or the
    // action is undone.
    uint64_t heldBytes_ = 0;
    bool heldBytesKnown_ = false;

    static inline size_t leastRecordsOnCores_ = 20'000;
};
