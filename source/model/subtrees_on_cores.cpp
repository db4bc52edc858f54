#include "model/subtrees_on_cores.h"

#include "model/base_map.h"
#include "model/qtree_node.h"
#include "model/tile.h"
#include "model/work_on_cores.h"

#include <cstdint>
#include <numeric>
#include <span>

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

// The leaf of each listed position, made one after the other: neighbours in
// a list mostly share a 4 x 4 block, so the last leaf is tried first.
template <typename Indices>
void makeLeaves(BaseMap& map, const std::vector<Position>& positions, Indices indices, std::vector<QTreeNode*>& leaves)
{
    QTreeNode* leaf = nullptr;
    int32_t blockX = -1;
    int32_t blockY = -1;
    for (const uint32_t index : indices) {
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

std::vector<QTreeNode*> leavesMadeFor(BaseMap& map, const std::vector<Position>& positions)
{
    std::vector<QTreeNode*> leaves(positions.size());
    if (workersFor(positions.size()) == 1) {
        std::vector<uint32_t> all(positions.size());
        std::iota(all.begin(), all.end(), 0);
        makeLeaves(map, positions, all, leaves);
        return leaves;
    }
    // The positions of each subtree in the list's order, subtree by subtree.
    constexpr size_t subtreesPerSide = size_t(1) << (16 - subtreeShift);
    const auto subtreeOf = [](const Position& position) {
        return size_t(position.x >> subtreeShift) * subtreesPerSide + size_t(position.y >> subtreeShift);
    };
    std::vector<uint32_t> firstOfSubtree(subtreesPerSide * subtreesPerSide + 1);
    for (const Position& position : positions) {
        ++firstOfSubtree[subtreeOf(position) + 1];
    }
    std::vector<size_t> usedSubtrees;
    for (size_t subtree = 0; subtree + 1 < firstOfSubtree.size(); ++subtree) {
        if (firstOfSubtree[subtree + 1] != 0) {
            usedSubtrees.push_back(subtree);
        }
        firstOfSubtree[subtree + 1] += firstOfSubtree[subtree];
    }
    std::vector<uint32_t> bySubtree(positions.size());
    std::vector<uint32_t> filled(firstOfSubtree.begin(), firstOfSubtree.end() - 1);
    for (size_t index = 0; index < positions.size(); ++index) {
        const size_t subtree = subtreeOf(positions[index]);
        bySubtree[filled[subtree]++] = uint32_t(index);
        // The first of a subtree makes the nodes above it.
        if (filled[subtree] == firstOfSubtree[subtree] + 1) {
            map.getOrCreateLeaf(positions[index].x, positions[index].y);
        }
    }
    forEachTaskOnCores(usedSubtrees.size(), positions.size(), [&](size_t task) {
        const size_t subtree = usedSubtrees[task];
        makeLeaves(map, positions,
                   std::span<const uint32_t>(bySubtree.data() + firstOfSubtree[subtree],
                                             bySubtree.data() + firstOfSubtree[subtree + 1]),
                   leaves);
    });
    return leaves;
}
