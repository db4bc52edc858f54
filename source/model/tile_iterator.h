#pragma once
// A position in a walk over the cells of a BaseMap that hold a tile: depth
// first through the tree, slots 0 to 15 of every node; inside a leaf floors 0
// to 15 and on each floor cells 0 to 15. It keeps its own path stack and
// resumes from where it stands.
#include <iterator>
#include <utility>
#include <vector>

class BaseMap;
class QTreeNode;
class TileCell;

class TileIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TileCell;
    using difference_type = std::ptrdiff_t;
    using pointer = TileCell*;
    using reference = TileCell&;

    // The end state of a walk over the map.
    explicit TileIterator(const BaseMap* map) : map_(map) {}

    // On the first cell that holds a tile, or the end state.
    static TileIterator first(const BaseMap* map, QTreeNode* root);

    void advance();
    TileIterator& operator++()
    {
        advance();
        return *this;
    }

    TileCell& operator*() const { return *current_; }
    TileCell* operator->() const { return current_; }

    bool operator==(const TileIterator& other) const;

private:
    // From the cell after (floorIndex_, cellIndex_) when skipCurrent is set,
    // else from that cell itself.
    void scan(bool skipCurrent);
    bool scanLeaf(QTreeNode* leaf, int floorFrom, int cellFrom);

    std::vector<std::pair<int, QTreeNode*>> path_;
    int cellIndex_ = -1;
    int floorIndex_ = -1;
    TileCell* current_ = nullptr;
    const BaseMap* map_;
};
