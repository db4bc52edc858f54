#include "editing/action.h"

#include "editing/map_document.h"
#include "model/map.h"
#include "model/qtree_node.h"
#include "model/tile.h"

#include <system_error>
#include <thread>

namespace {

constexpr uint64_t actionBytes = 32 + 12;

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
    LastLeaf lastLeaf;
    uint64_t heldBytes = 0;
    // Only a commit's figure is asked for: the history sizes a batch when it
    // is added, and an undone one is dropped or committed again.
    const bool sizing = direction == Direction::commit;
    const auto step = [&](ChangeRecord& record) {
        applyRecord(record, direction, lastLeaf);
        if (sizing) {
            heldBytes += record.memorySize();
        }
    };
    if (direction == Direction::commit) {
        for (ChangeRecord& record : records_) {
            step(record);
        }
    } else {
        for (auto record = records_.rbegin(); record != records_.rend(); ++record) {
            step(*record);
        }
    }
    heldBytes_ = heldBytes;
    heldBytesKnown_ = sizing;
}

void Action::swapTile(ChangeRecord& record, Direction direction, LastLeaf& lastLeaf)
{
    Map& map = document_.getMap();
    Selection& selection = document_.getSelection();
    Tile* incoming = record.getTile();
    TileCell* cell = incoming->cell;
    if (lastLeaf.blockX != cell->x >> 2 || lastLeaf.blockY != cell->y >> 2) {
        lastLeaf = LastLeaf{cell->x >> 2, cell->y >> 2, map.getOrCreateLeaf(cell->x, cell->y)};
    }
    std::unique_ptr<Tile> outgoing =
        QTreeNode::swapTile(lastLeaf.leaf, cell->x, cell->y, cell->z, record.exchangeTile(nullptr));
    if (direction == Direction::commit) {
        incoming->update();
    }
    if (incoming->isSelected()) {
        selection.addTileInternal(incoming);
    }
    if (direction == Direction::commit) {
        record.setCellHeldNoTile(!outgoing);
    }
    if (!outgoing) {
        // The cell held no tile: an empty one stands for it in the record.
        if (House* house = map.houses().getHouse(incoming->houseId)) {
            house->addTile(incoming);
        }
        if (incoming->spawn) {
            map.addSpawn(incoming);
        }
        record.exchangeTile(Tile::create(cell));
        return;
    }
    settleSwap(*outgoing, *incoming, direction);
    record.exchangeTile(std::move(outgoing));
    if (direction == Direction::undo && record.cellHeldNoTile()) {
        // Undone, the edit leaves no tile where there was none: an empty one
        // in a spawn's area or at a house exit would be saved.
        map.swapTile(cell->x, cell->y, cell->z, nullptr);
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
    std::vector<std::thread> threads;
    size_t onThreads = 0;
    // The last action, and any that no thread could be had for, on this one.
    try {
        for (; onThreads + 1 < actions.size(); ++onThreads) {
            threads.emplace_back([&actions, &leftOver, onThreads] {
                leftOver[onThreads] = actions[onThreads]->swapCopiesIn();
            });
        }
    } catch (const std::system_error&) {
    }
    for (size_t index = onThreads; index < actions.size(); ++index) {
        leftOver[index] = actions[index]->swapCopiesIn();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (size_t index = 0; index < actions.size(); ++index) {
        actions[index]->settleSwappedCopies(leftOver[index]);
    }
}

std::vector<size_t> Action::swapCopiesIn()
{
    Map& map = document_.getMap();
    LastLeaf lastLeaf;
    std::vector<size_t> leftOver;
    heldBytes_ = 0;
    for (size_t index = 0; index < records_.size(); ++index) {
        ChangeRecord& record = records_[index];
        Tile* incoming = record.getTile();
        TileCell* cell = incoming ? incoming->cell : nullptr;
        // A cell without a tile changes the map's count and the house and
        // spawn lists at once: the second half swaps it.
        if (!cell || !cell->tile) {
            leftOver.push_back(index);
            continue;
        }
        if (lastLeaf.blockX != cell->x >> 2 || lastLeaf.blockY != cell->y >> 2) {
            lastLeaf = LastLeaf{cell->x >> 2, cell->y >> 2, map.getOrCreateLeaf(cell->x, cell->y)};
        }
        record.exchangeTile(
            QTreeNode::swapTile(lastLeaf.leaf, cell->x, cell->y, cell->z, record.exchangeTile(nullptr)));
        incoming->update();
        record.setCellHeldNoTile(false);
        heldBytes_ += record.memorySize();
    }
    return leftOver;
}

void Action::settleSwappedCopies(const std::vector<size_t>& leftOver)
{
    BusySelection busy(document_.getSelection());
    Selection& selection = document_.getSelection();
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
        Tile& outgoing = *record.getTile();
        Tile& incoming = *outgoing.cell->tile;
        if (incoming.isSelected()) {
            selection.addTileInternal(&incoming);
        }
        settleSwap(outgoing, incoming, Direction::commit);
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
