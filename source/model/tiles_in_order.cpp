#include "model/tiles_in_order.h"

#include "model/base_map.h"
#include "model/qtree_node.h"
#include "model/tile.h"
#include "model/work_on_cores.h"

#include <atomic>

namespace {

// Nodes four levels down cover 256 x 256 positions: a map of millions of
// tiles gives a hundred or so subtrees, enough to keep every core busy.
constexpr int sharedLevel = 4;

// The nodes of the level below the node, in the walk's order; a leaf above
// that level stands for itself.
void collectSubtrees(const QTreeNode& node, int level, std::vector<const QTreeNode*>& subtrees)
{
    if (level == sharedLevel || node.isLeaf()) {
        subtrees.push_back(&node);
        return;
    }
    for (int slot = 0; slot < qtreeSlots; ++slot) {
        if (const QTreeNode* child = node.child(slot)) {
            collectSubtrees(*child, level + 1, subtrees);
        }
    }
}

void collectTiles(const QTreeNode& node, std::vector<Tile*>& tiles)
{
    if (!node.isLeaf()) {
        for (int slot = 0; slot < qtreeSlots; ++slot) {
            if (const QTreeNode* child = node.child(slot)) {
                collectTiles(*child, tiles);
            }
        }
        return;
    }
    for (int floor = 0; floor < mapFloors; ++floor) {
        if (const FloorBlock* block = node.floorBlock(floor)) {
            for (int cell = 0; cell < floorBlockCells; ++cell) {
                if (Tile* tile = block->cell(cell).tile.get()) {
                    tiles.push_back(tile);
                }
            }
        }
    }
}

} // namespace

std::vector<Tile*> tilesInOrder(const BaseMap& map)
{
    std::vector<const QTreeNode*> subtrees;
    collectSubtrees(map.root(), 0, subtrees);
    std::vector<std::vector<Tile*>> parts(subtrees.size());
    std::atomic<size_t> next{0};
    runOnWorkers(std::min(workersFor(map.getTileCount()), subtrees.size()), [&](size_t) {
        for (size_t index = next++; index < subtrees.size(); index = next++) {
            collectTiles(*subtrees[index], parts[index]);
        }
    });
    return joinedInOrder(std::move(parts));
}
