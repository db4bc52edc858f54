#include "editing/action.h"

#include "editing/map_document.h"
#include "model/map.h"
#include "model/qtree_node.h"
#include "model/tile.h"
#include "model/work_on_cores.h"

#include <atomic>
#include <numeric>

namespace {

constexpr uint64_t actionBytes = 32 + 12;

// The records swapped on the cores go to slices by their cell's group: every
// record of one cell has the same, and the cells of a block, side by side in
// memory, mostly share one, so that a slice finds its records in runs.
constexpr size_t cellGroups = 256;

uint8_t cellGroupOf(const TileCell* cell)
{
    return uint8_t((uint64_t(reinterpret_cast<uintptr_t>(cell)) >> 10) * 0x9E3779B97F4A7C15u >> 56);
}

// What the second half of a swap on the cores does for a record.
namespace SettleStep {
// The incoming tile joins the Selection's list.
constexpr uint8_t listIncoming = 0x01;
// The outgoing tile leaves it.
constexpr uint8_t unlistOutgoing = 0x02;
// Houses, spawns or the index's count of tiles change too: all of
// settleSwapIn.
constexpr uint8_t everything = 0x04;
// A commit put the incoming tile into a cell that held none: the cores
// counted it into the map, and it joins the list (listIncoming) and, where
// joinsHouseOrSpawn says so, its house and the spawns, in record order.
constexpr uint8_t filled = 0x08;
constexpr uint8_t joinsHouseOrSpawn = 0x10;
} // namespace SettleStep

// The groups cut into two slices a worker, which the workers take one after
// the other: each slice scans every record's group for its own, so more
// slices would cost more processor time than they balance.
std::vector<Slice> groupSlices()
{
    constexpr size_t slicesAWorker = 2;
    const size_t slices = std::min(coreWorkers() * slicesAWorker, cellGroups);
    std::vector<Slice> result(slices);
    for (size_t index = 0; index < slices; ++index) {
        result[index] = Slice{index, cellGroups * index / slices, cellGroups * (index + 1) / slices};
    }
    return result;
}

// Both cache lines a tile may straddle, for writing.
void prefetchTile(const Tile* tile)
{
    __builtin_prefetch(tile, 1);
    __builtin_prefetch(reinterpret_cast<const char*>(tile) + sizeof(Tile) - 1, 1);
}

// Indices from the first to the last, or the other way round.
template <typename Visit>
void inDirectionOrder(size_t count, bool reverse, Visit visit)
{
    if (!reverse) {
        for (size_t index = 0; index < count; ++index) {
            visit(index);
        }
        return;
    }
    for (size_t index = count; index-- > 0;) {
        visit(index);
    }
}

// A list of that many entries left unwritten, in huge pages once it is
// large: the cores that fill it take the first touch of its pages.
template <typename T>
class UnwrittenList {
public:
    explicit UnwrittenList(size_t count) : entries_(HugePageAllocator<T>().allocate(count)), count_(count) {}
    ~UnwrittenList() { HugePageAllocator<T>().deallocate(entries_, count_); }
    UnwrittenList(const UnwrittenList&) = delete;
    UnwrittenList& operator=(const UnwrittenList&) = delete;

    T& operator[](size_t index) { return entries_[index]; }
    T* get() { return entries_; }

private:
    T* entries_;
    size_t count_;
};

// Keeps the selection marked busy while an action swaps tiles.
class BusySelection {
public:
    explicit BusySelection(Selection& selection) : selection_(selection), wasBusy_(selection.isBusy())
    {
        selection_.setBusy(true);
    }
    ~BusySelection()
    {
        selection_.setBusy(wasBusy_);
    }
    BusySelection(const BusySelection&) = delete;
    BusySelection& operator=(const BusySelection&) = delete;

private:
    Selection& selection_;
    bool wasBusy_;
};

} // namespace

void Action::addTile(std::unique_ptr<Tile> tile)
{
    records_.emplace_back(std::move(tile));
    heldBytesKnown_ = false;
}

void Action::addTiles(RecordedTiles tiles)
{
    records_.reserve(records_.size() + tiles.size());
    // The records' pages are given on the cores.
    faultInOnCores(records_.data() + records_.size(), tiles.size() * sizeof(ChangeRecord));
    for (std::unique_ptr<Tile>& tile : tiles) {
        records_.emplace_back(std::move(tile));
    }
    heldBytesKnown_ = false;
}

void Action::dropTiles(size_t begin, size_t end)
{
    for (size_t index = begin; index < end; ++index) {
        if (records_[index].getTile()) {
            records_[index].exchangeTile(nullptr);
        }
    }
}

void Action::addHouseExit(HouseExitChange change)
{
    records_.emplace_back(std::move(change));
    heldBytesKnown_ = false;
}

void Action::addWaypoint(WaypointChange change)
{
    records_.emplace_back(std::move(change));
    heldBytesKnown_ = false;
}

void Action::commit()
{
    apply(Direction::commit);
    applied_ = true;
}

void Action::undo()
{
    if (records_.empty()) {
        return;
    }
    apply(Direction::undo);
    applied_ = false;
}

uint64_t Action::memorySize() const
{
    if (heldBytesKnown_) {
        return actionBytes + heldBytes_;
    }
    uint64_t bytes = actionBytes;
    for (const ChangeRecord& record : records_) {
        bytes += record.memorySize();
    }
    return bytes;
}

void Action::applyRecord(ChangeRecord& record, Direction direction, LastLeaf& lastLeaf)
{
    switch (record.getKind()) {
    case ChangeKind::tile:
        swapTile(record, direction, lastLeaf);
        break;
    case ChangeKind::houseExit:
        moveHouseExit(*record.getHouseExit());
        break;
    case ChangeKind::waypoint:
        moveWaypoint(*record.getWaypoint());
        break;
    case ChangeKind::released:
        break;
    }
}

void Action::apply(Direction direction)
{
    BusySelection busy(document_.getSelection());
    uint64_t heldBytes = 0;
    if (records_.size() < leastRecordsOnCores_ || !applyOnCores(direction, heldBytes)) {
        heldBytes = applyInOrder(direction);
    }
    // Only a commit's figure is asked for: the history sizes a batch when it
    // is added, and an undone one is dropped or committed again.
    heldBytes_ = heldBytes;
    heldBytesKnown_ = direction == Direction::commit;
}

uint64_t Action::applyInOrder(Direction direction)
{
    const bool sizing = direction == Direction::commit;
    uint64_t heldBytes = 0;
    LastLeaf lastLeaf;
    document_.getSelection().reserve(listedTilesBroughtIn());
    inDirectionOrder(records_.size(), direction == Direction::undo, [&](size_t index) {
        applyRecord(records_[index], direction, lastLeaf);
        if (sizing) {
            heldBytes += records_[index].memorySize();
        }
    });
    return heldBytes;
}

size_t Action::listedTilesBroughtIn() const
{
    size_t listed = 0;
    for (const ChangeRecord& record : records_) {
        const Tile* tile = record.getTile();
        listed += tile && tile->isSelected();
    }
    return listed;
}

// What the first half of a swap on the cores leaves for the second.
// Its lists start unwritten: the cores that fill them also take the first
// touch of their pages, which for a whole map's records is most of their
// cost.
struct Action::SlicedSwaps {
    explicit SlicedSwaps(size_t records)
        : groups(records), swappedIn(records), settleSteps(records), countedLeaves(cellGroups)
    {
    }

    // The leaves of a group in turn, as the second half needs them.
    QTreeNode* takeCountedLeaf(uint8_t group) { return countedLeaves[group][nextCountedLeaf[group]++]; }

    // Each record's cell group.
    UnwrittenList<uint8_t> groups;
    // What each record swapped in on the cores brought into its cell; none
    // for the records left for the second half.
    UnwrittenList<Tile*> swappedIn;
    // What the second half has to do for each of those records, told while
    // a core has its two tiles at hand, so that the second half fetches
    // only the tiles it changes.
    UnwrittenList<uint8_t> settleSteps;
    // The leaves of the cells whose tile the index counts anew (those that
    // held none), each group's in the direction's order: they lie scattered
    // over the map, so they are looked up on the cores.
    std::vector<std::vector<QTreeNode*>> countedLeaves;
    std::vector<size_t> nextCountedLeaf = std::vector<size_t>(cellGroups);
    // How many records bring a listed tile in, and how many of those that
    // change nothing else take one out.
    size_t listedTiles = 0;
    size_t unlistedTiles = 0;
};

bool Action::applyOnCores(Direction direction, uint64_t& heldBytes)
{
    SlicedSwaps swaps(records_.size());
    if (!groupByCell(swaps.groups.get())) {
        return false;
    }
    heldBytes = swapInSlices(swaps, direction);
    heldBytes += settleSlicedSwaps(swaps, direction);
    return true;
}

bool Action::groupByCell(uint8_t* groups) const
{
    std::atomic<bool> onlyTiles{true};
    forEachIndexOnCores(records_.size(), [&](size_t index) {
        const ChangeRecord& record = records_[index];
        const Tile* tile = record.getTile();
        groups[index] = tile ? cellGroupOf(tile->cell) : 0;
        if (!tile && record.getKind() != ChangeKind::released) {
            onlyTiles.store(false, std::memory_order_relaxed);
        }
    });
    return onlyTiles;
}

uint64_t Action::swapInSlices(SlicedSwaps& swaps, Direction direction)
{
    const bool undoing = direction == Direction::undo;
    Map& map = document_.getMap();
    const HouseList& houses = map.houses();
    std::atomic<uint64_t> heldBytes{0};
    std::atomic<uint64_t> filledCells{0};
    std::atomic<size_t> listedTiles{0};
    std::atomic<size_t> unlistedTiles{0};
    // An undo leaves the records of a cell that it finds empty to the second
    // half: the cell stays empty until that half fills it. Once undone, the
    // one record of a cell that the commit found empty is the last of that
    // cell, as every later one found the tile it left: the second half takes
    // that tile out again after all of them.
    forEachSlice(groupSlices(), [&](const Slice& slice) {
        const size_t firstGroup = slice.begin;
        const size_t endGroup = slice.end;
        uint64_t bytes = 0;
        uint64_t filled = 0;
        size_t listed = 0;
        size_t unlisted = 0;
        LastLeaf lastLeaf;
        inDirectionOrder(records_.size(), undoing, [&](size_t index) {
            // Only the records of the slice's own groups are looked at: the
            // others' change under other threads.
            const uint8_t group = swaps.groups[index];
            if (group < firstGroup || group >= endGroup) {
                return;
            }
            ChangeRecord& record = records_[index];
            const Tile* tile = record.getTile();
            swaps.swappedIn[index] = nullptr;
            swaps.settleSteps[index] = 0;
            if (!tile || (undoing && !tile->cell->tile)) {
                return;
            }
            swaps.swappedIn[index] = swapIn(record, direction);
            const uint8_t steps = settleStepsOf(record, *swaps.swappedIn[index], houses, direction);
            swaps.settleSteps[index] = steps;
            filled += (steps & SettleStep::filled) != 0;
            listed += (steps & SettleStep::listIncoming) != 0;
            unlisted += (steps & SettleStep::unlistOutgoing) != 0;
            if (undoing && record.cellHeldNoTile()) {
                swaps.countedLeaves[group].push_back(leafOf(map, *tile->cell, lastLeaf));
            }
            if (!undoing) {
                bytes += record.memorySize();
            }
        });
        heldBytes += bytes;
        filledCells += filled;
        listedTiles += listed;
        unlistedTiles += unlisted;
    });
    map.countTilesPutIn(filledCells);
    swaps.listedTiles = listedTiles;
    swaps.unlistedTiles = unlistedTiles;
    return heldBytes;
}

uint64_t Action::settleSlicedSwaps(SlicedSwaps& swaps, Direction direction)
{
    const bool undoing = direction == Direction::undo;
    const size_t count = records_.size();
    // The tiles lie all over memory: fetched a few records ahead, they are
    // at hand when their turn comes.
    constexpr size_t lookAhead = 16;
    const auto fetchAhead = [&](size_t index) {
        const size_t ahead = undoing ? index - lookAhead : index + lookAhead;
        if (ahead >= count || !swaps.swappedIn[ahead]) {
            return;
        }
        const uint8_t steps = swaps.settleSteps[ahead];
        if (steps & (SettleStep::listIncoming | SettleStep::everything)) {
            prefetchTile(swaps.swappedIn[ahead]);
        }
        if (steps & (SettleStep::unlistOutgoing | SettleStep::everything)) {
            prefetchTile(records_[ahead].getTile());
        }
    };
    Map& map = document_.getMap();
    Selection& selection = document_.getSelection();
    // The list takes its room once rather than growing an entry at a time.
    selection.reserve(swaps.listedTiles, swaps.unlistedTiles);
    uint64_t heldBytes = 0;
    LastLeaf lastLeaf;
    inDirectionOrder(count, undoing, [&](size_t index) {
        fetchAhead(index);
        ChangeRecord& record = records_[index];
        Tile* incoming = swaps.swappedIn[index];
        const uint8_t steps = swaps.settleSteps[index];
        if (incoming && (steps & SettleStep::filled)) {
            // What settleSwapIn does for a filled cell but the count.
            map.noteTileSwapped();
            if (steps & SettleStep::listIncoming) {
                selection.addTileInternal(incoming);
            }
            if (steps & SettleStep::joinsHouseOrSpawn) {
                joinHouseAndSpawns(*incoming);
            }
            return;
        }
        if (incoming && !(steps & SettleStep::everything)) {
            // What settleSwapIn does for such a record.
            map.noteTileSwapped();
            if (steps & SettleStep::listIncoming) {
                selection.addTileInternal(incoming);
            }
            if (steps & SettleStep::unlistOutgoing) {
                selection.removeTileInternal(record.getTile());
            }
            return;
        }
        if (incoming) {
            QTreeNode* leaf = undoing && record.cellHeldNoTile() ? swaps.takeCountedLeaf(swaps.groups[index]) : nullptr;
            settleSwapIn(record, *incoming, false, leaf, direction);
            return;
        }
        applyRecord(record, direction, lastLeaf);
        if (!undoing) {
            heldBytes += record.memorySize();
        }
    });
    return heldBytes;
}

uint8_t Action::settleStepsOf(const ChangeRecord& record, const Tile& incoming, const HouseList& houses,
                              Direction direction)
{
    const Tile& outgoing = *record.getTile();
    const uint8_t listed = incoming.isSelected() ? SettleStep::listIncoming : 0;
    if (record.cellHeldNoTile() && direction == Direction::commit) {
        const bool joins = incoming.spawn || houses.getHouse(incoming.houseId);
        return uint8_t(SettleStep::filled | listed | (joins ? SettleStep::joinsHouseOrSpawn : 0));
    }
    if (record.cellHeldNoTile() || outgoing.houseId != incoming.houseId || outgoing.spawn || incoming.spawn) {
        return SettleStep::everything;
    }
    return uint8_t(listed | (outgoing.isSelected() ? SettleStep::unlistOutgoing : 0));
}

void Action::swapTile(ChangeRecord& record, Direction direction, LastLeaf& lastLeaf)
{
    const TileCell& cell = *record.getTile()->cell;
    const bool filling = !cell.tile;
    Tile& incoming = *swapIn(record, direction);
    QTreeNode* leaf = filling || record.cellHeldNoTile() ? leafOf(document_.getMap(), cell, lastLeaf) : nullptr;
    settleSwapIn(record, incoming, filling, leaf, direction);
}

Tile* Action::swapIn(ChangeRecord& record, Direction direction)
{
    Tile* incoming = record.getTile();
    TileCell* cell = incoming->cell;
    const bool filling = !cell->tile;
    // An empty tile stands for the cell's want of one in the record. The
    // index is told of the swap in the second half.
    std::unique_ptr<Tile> tile = record.exchangeTile(filling ? Tile::create(cell) : nullptr);
    document_.getMap().swapCellTile(*cell, tile);
    if (!filling) {
        record.exchangeTile(std::move(tile));
    }
    if (direction == Direction::commit) {
        incoming->update();
        record.setCellHeldNoTile(filling);
    }
    return incoming;
}

void Action::settleSwapIn(ChangeRecord& record, Tile& incoming, bool filled, QTreeNode* leaf, Direction direction)
{
    Map& map = document_.getMap();
    TileCell* cell = incoming.cell;
    if (filled) {
        // The index counts a tile that comes into an empty cell only as it
        // puts it there itself.
        QTreeNode::swapTile(leaf, cell->x, cell->y, cell->z, std::move(cell->tile));
    } else {
        map.noteTileSwapped();
    }
    if (incoming.isSelected()) {
        document_.getSelection().addTileInternal(&incoming);
    }
    if (filled) {
        joinHouseAndSpawns(incoming);
        return;
    }
    settleSwap(*record.getTile(), incoming, direction);
    if (direction == Direction::undo && record.cellHeldNoTile()) {
        // Undone, the edit leaves no tile where there was none: an empty one
        // in a spawn's area or at a house exit would be saved.
        QTreeNode::swapTile(leaf, cell->x, cell->y, cell->z, nullptr);
    }
}

QTreeNode* Action::leafOf(const Map& map, const TileCell& cell, LastLeaf& lastLeaf)
{
    if (lastLeaf.blockX != cell.x >> 2 || lastLeaf.blockY != cell.y >> 2) {
        lastLeaf = LastLeaf{cell.x >> 2, cell.y >> 2, map.getLeaf(cell.x, cell.y)};
    }
    return lastLeaf.leaf;
}

void Action::joinHouseAndSpawns(Tile& incoming)
{
    Map& map = document_.getMap();
    if (House* house = map.houses().getHouse(incoming.houseId)) {
        house->addTile(&incoming);
    }
    if (incoming.spawn) {
        map.addSpawn(&incoming);
    }
}

void Action::settleSwap(Tile& outgoing, Tile& incoming, Direction direction)
{
    moveHouseMembership(outgoing, incoming, direction);
    moveSpawn(outgoing, incoming);
    if (outgoing.isSelected()) {
        document_.getSelection().removeTileInternal(&outgoing);
    }
}

void Action::commitTogether(const std::vector<Action*>& actions)
{
    std::vector<std::vector<size_t>> leftOver(actions.size());
    std::vector<size_t> listed(actions.size());
    std::vector<Slice> eachAction(actions.size());
    for (size_t index = 0; index < actions.size(); ++index) {
        eachAction[index] = Slice{index, index, index + 1};
    }
    forEachSlice(eachAction, [&actions, &leftOver, &listed](const Slice& slice) {
        leftOver[slice.index] = actions[slice.index]->swapCopiesIn(listed[slice.index]);
    });
    if (!actions.empty()) {
        // The list takes its room once rather than growing an entry at a time.
        actions.front()->document_.getSelection().reserve(std::accumulate(listed.begin(), listed.end(), size_t(0)));
    }
    for (size_t index = 0; index < actions.size(); ++index) {
        actions[index]->settleSwappedCopies(leftOver[index]);
    }
}

std::vector<size_t> Action::swapCopiesIn(size_t& listed)
{
    std::vector<size_t> leftOver;
    heldBytes_ = 0;
    // Counted apart and stored once: the counts of the actions swapped at
    // the same time lie in one cache line.
    size_t listedHere = 0;
    for (size_t index = 0; index < records_.size(); ++index) {
        ChangeRecord& record = records_[index];
        // A cell without a tile changes the map's count and the house and
        // spawn lists at once: the second half swaps it.
        if (!record.getTile() || !record.getTile()->cell->tile) {
            leftOver.push_back(index);
            continue;
        }
        listedHere += swapIn(record, Direction::commit)->isSelected();
        heldBytes_ += record.memorySize();
    }
    listed = listedHere;
    return leftOver;
}

void Action::settleSwappedCopies(const std::vector<size_t>& leftOver)
{
    BusySelection busy(document_.getSelection());
    LastLeaf lastLeaf;
    uint64_t heldBytes = heldBytes_;
    size_t nextLeftOver = 0;
    for (size_t index = 0; index < records_.size(); ++index) {
        ChangeRecord& record = records_[index];
        if (nextLeftOver < leftOver.size() && leftOver[nextLeftOver] == index) {
            ++nextLeftOver;
            applyRecord(record, Direction::commit, lastLeaf);
            heldBytes += record.memorySize();
            continue;
        }
        // The copies are of distinct tiles: the one swapped in is still there.
        settleSwapIn(record, *record.getTile()->cell->tile, false, nullptr, Direction::commit);
    }
    heldBytes_ = heldBytes;
    heldBytesKnown_ = true;
    applied_ = true;
}

void Action::moveHouseMembership(Tile& outgoing, Tile& incoming, Direction direction)
{
    if (outgoing.houseId == incoming.houseId) {
        return;
    }
    HouseList& houses = document_.getMap().houses();
    if (House* house = houses.getHouse(outgoing.houseId)) {
        // The outgoing tile keeps its id: it is what an undo or redo puts back.
        house->removePosition(outgoing.getPosition());
    } else if (direction == Direction::undo) {
        outgoing.houseId = 0;
    }
    if (House* house = houses.getHouse(incoming.houseId)) {
        house->addTile(&incoming);
    }
}

void Action::moveSpawn(Tile& outgoing, Tile& incoming)
{
    Map& map = document_.getMap();
    if (outgoing.spawn && incoming.spawn) {
        if (outgoing.spawn->radius != incoming.spawn->radius) {
            map.removeSpawn(&outgoing);
            map.addSpawn(&incoming);
        }
    } else if (outgoing.spawn) {
        map.removeSpawn(&outgoing);
    } else if (incoming.spawn) {
        map.addSpawn(&incoming);
    }
}

void Action::moveHouseExit(HouseExitChange& change)
{
    Map& map = document_.getMap();
    House* house = map.houses().getHouse(change.houseId);
    if (!house) {
        return;
    }
    const Position previous = house->getExit();
    if (change.position == Position()) {
        // Undoing the first exit a house was given.
        house->clearExit(map);
    } else {
        house->setExit(change.position, map);
    }
    change.position = previous;
}

void Action::moveWaypoint(WaypointChange& change)
{
    Map& map = document_.getMap();
    Waypoint* waypoint = map.waypoints().getWaypoint(change.name);
    if (!waypoint) {
        return;
    }
    change.position = map.waypoints().moveWaypoint(*waypoint, change.position);
}
