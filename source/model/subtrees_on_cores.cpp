#include "model/subtrees_on_cores.h"

#include "model/base_map.h"
#include "model/qtree_node.h"
#include "model/tile.h"
#include "model/work_on_cores.h"

#include <cstdint>

namespace {

constexpr int sharedLevel = 4;
// A subtree spans 2 to the 8th positions a side.
constexpr int subtreeShift = 8;

// The nodes of the shared level under the node, in the walk's order.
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

} // namespace

std::vector<const QTreeNode*> subtreesInOrder(const BaseMap& map)
{
    std::vector<const QTreeNode*> subtrees;
    collectSubtrees(map.root(), 0, subtrees);
    return subtrees;
}

namespace {

// The leaf of each position of [begin, end) of the list, made one after the
// other: neighbours in a list mostly share a 4 x 4 block, so the last leaf is
// tried first.
void makeLeaves(BaseMap& map, std::span<const Position> positions, size_t begin, size_t end,
                std::vector<QTreeNode*>& leaves)
{
    QTreeNode* leaf = nullptr;
    int32_t blockX = -1;
    int32_t blockY = -1;
    for (size_t index = begin; index < end; ++index) {
        const Position& position = positions[index];
        if (!leaf || position.x >> 2 != blockX || position.y >> 2 != blockY) {
            leaf = map.getOrCreateLeaf(position.x, position.y);
            blockX = position.x >> 2;
            blockY = position.y >> 2;
        }
        QTreeNode::getOrCreateTileCell(leaf, position.x, position.y, position.z);
        leaves[index] = leaf;
    }
}

} // namespace

std::vector<QTreeNode*> leavesMadeFor(BaseMap& map, std::span<const Position> positions)
{
    std::vector<QTreeNode*> leaves(positions.size());
    if (workersFor(positions.size()) == 1) {
        makeLeaves(map, positions, 0, positions.size(), leaves);
        return leaves;
    }
    // The runs of positions in one subtree, each subtree's in the list's
    // order: a selection of an area comes strip by strip, a few hundred
    // positions of a subtree at a time. The first of a subtree makes the
    // nodes above it.
    constexpr size_t subtreesPerSide = size_t(1) << (16 - subtreeShift);
    const auto subtreeOf = [](const Position& position) {
        return size_t(position.x >> subtreeShift) * subtreesPerSide + size_t(position.y >> subtreeShift);
    };
    struct Run {
        uint32_t begin = 0;
        uint32_t end = 0;
    };
    std::vector<std::vector<Run>> runsOfSubtrees;
    std::vector<int32_t> subtreeTask(subtreesPerSide * subtreesPerSide, -1);
    for (size_t begin = 0, end = 0; begin < positions.size(); begin = end) {
        const size_t subtree = subtreeOf(positions[begin]);
        end = begin + 1;
        while (end < positions.size() && subtreeOf(positions[end]) == subtree) {
            ++end;
        }
        if (subtreeTask[subtree] < 0) {
            subtreeTask[subtree] = int32_t(runsOfSubtrees.size());
            runsOfSubtrees.emplace_back();
            map.getOrCreateLeaf(positions[begin].x, positions[begin].y);
        }
        runsOfSubtrees[size_t(subtreeTask[subtree])].push_back(Run{uint32_t(begin), uint32_t(end)});
    }
    forEachTaskOnCores(runsOfSubtrees.size(), positions.size(), [&](size_t task) {
        for (const Run& run : runsOfSubtrees[task]) {
            makeLeaves(map, positions, run.begin, run.end, leaves);
        }
    });
    return leaves;
}
