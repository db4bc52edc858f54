/*
 * Finds the next cell with a tile by keeping a stack of node and slot pairs in place of recursion.
 * The top pair names the leaf being walked, and the floor and cell indexes say where in it the
 * walk stands. The walk ends when the stack runs empty.
 */
#include "model/tile_iterator.h"

#include "model/qtree_node.h"
#include "model/tile_cell.h"

TileIterator TileIterator::first(const BaseMap* map, QTreeNode* root)
{
    TileIterator iterator(map);
    iterator.path_.emplace_back(0, root);
    iterator.floorIndex_ = 0;
    iterator.cellIndex_ = 0;
    iterator.scan(false);
    return iterator;
}

void TileIterator::advance()
{
    if (!path_.empty()) {
        scan(true);
    }
}

bool TileIterator::scanLeaf(QTreeNode* leaf, int floorFrom, int cellFrom)
{
    for (int floor = floorFrom; floor < mapFloors; ++floor, cellFrom = 0) {
        FloorBlock* block = leaf->floorBlock(floor);
        if (!block) {
            continue;
        }
        for (int cell = cellFrom; cell < floorBlockCells; ++cell) {
            TileCell& candidate = block->cell(cell);
            if (candidate.tile) {
                floorIndex_ = floor;
                cellIndex_ = cell;
                current_ = &candidate;
                return true;
            }
        }
    }
    return false;
}

void TileIterator::scan(bool skipCurrent)
{
    // Where to resume inside the leaf the top pair names, if any.
    int floorFrom = floorIndex_;
    int cellFrom = cellIndex_ + (skipCurrent ? 1 : 0);
    // Past the last cell the walk goes to the next floor: floor 3, cell 15 resumes at floor 4,
    // cell 0.
    if (cellFrom == floorBlockCells) {
        cellFrom = 0;
        ++floorFrom;
    }
    while (!path_.empty()) {
        auto& [index, node] = path_.back();
        if (index >= qtreeSlots) {
            path_.pop_back();
            continue;
        }
        QTreeNode* child = node->child(index);
        if (!child) {
            ++index;
        } else if (!child->isLeaf()) {
            // Must come before the emplace_back, which may reallocate the stack and leave index
            // dangling.
            ++index;
            path_.emplace_back(0, child);
        } else {
            // On a hit the slot is not advanced, so the next scan returns to this leaf. After the
            // last cell of the last floor, floorFrom equals mapFloors and the leaf is skipped.
            if (floorFrom < mapFloors && scanLeaf(child, floorFrom, cellFrom)) {
                return;
            }
            ++index;
        }
        // The resume point holds for the first leaf only; later ones start at their first cell.
        floorFrom = 0;
        cellFrom = 0;
    }
    floorIndex_ = -1;
    cellIndex_ = -1;
}

bool TileIterator::operator==(const TileIterator& other) const
{
    if (floorIndex_ != other.floorIndex_ || cellIndex_ != other.cellIndex_) {
        return false;
    }
    // At the end both paths are empty, which makes the states equal although current_ still points
    // to the last cell found.
    return path_ == other.path_ || current_ == other.current_;
}
