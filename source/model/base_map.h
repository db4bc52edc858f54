#pragma once
// The tile index of one map: owns the sparse tree, every FloorBlock and cell
// and every tile placed in it. Map derives from it; the copy buffer and the
// doodad preview are plain BaseMaps.
//
// Positions outside 0..65535 x 0..65535 x 0..15 never reach the tree: lookups
// answer none for them and the creating operations create nothing (they answer
// none, and a swap hands the given tile straight back). Callers that meet such
// positions in outside input check Position::isValid and warn first.
#include "model/position.h"
#include "model/qtree_node.h"
#include "model/tile_iterator.h"

#include <atomic>
#include <cstdint>
#include <memory>

class Tile;

class BaseMap {
public:
    BaseMap();
    virtual ~BaseMap();
    BaseMap(const BaseMap&) = delete;
    BaseMap& operator=(const BaseMap&) = delete;

    uint64_t getTileCount() const { return tileCount_; }
    // Grows with every tile put in, taken out or created, and with every
    // change noted by noteTilesChanged; starts at a value no other map of
    // the process had, so that (a map's count unchanged) means the same map
    // with the same tiles: what lets a view keep what it drew of them.
    uint64_t changeCount() const { return changeCount_; }
    // For changes made to tiles in place rather than by swapping them, which
    // say nothing of where they were: a view draws every tile again.
    void noteTilesChanged()
    {
        ++changeCount_;
        unplacedChangeCount_ = changeCount_;
    }
    // The change count of the last change that marked no floor block
    // (noteTilesChanged, clear), the map's first count before any: what a
    // view drew before it is of no use. Every other change marks the blocks
    // it touched (FloorBlock::changeMark), which is never above the change
    // count once the edit is done.
    uint64_t unplacedChangeCount() const { return unplacedChangeCount_; }
    // How many floor blocks came into being: a view that found no block at
    // a place looks again once it grew.
    // Counted as the cores make the blocks of different subtrees at once.
    uint64_t floorBlocksMade() const { return floorBlocksMade_.load(std::memory_order_relaxed); }

    // Puts the tile (or none) into the cell and hands back the one there,
    // marking the cell's block with the count the next noteTileSwapped
    // reaches. Writes nothing but the cell and its block: the cores may swap
    // the tiles of different cells at once. Neither the tile count nor the
    // change count is kept.
    void swapCellTile(TileCell& cell, std::unique_ptr<Tile>& tile);
    // Counts a change swapCellTile made: the view draws the block it marked.
    void noteTileSwapped() { ++changeCount_; }
    // Counts tiles swapCellTile put into cells that held none, for swaps
    // made on the cores that counted them there.
    void countTilesPutIn(uint64_t tiles) { tileCount_ += tiles; }

    // Lookups that create nothing.
    Tile* getTileAt(int32_t x, int32_t y, int32_t z) const;
    Tile* getTile(const Position& position) const { return getTileAt(position.x, position.y, position.z); }
    TileCell* getTileCellAt(int32_t x, int32_t y, int32_t z) const;
    TileCell* getTileCell(const Position& position) const
    {
        return getTileCellAt(position.x, position.y, position.z);
    }
    QTreeNode* getLeaf(int32_t x, int32_t y) const;

    // Creating operations: the leaf path and the FloorBlock come into being.
    TileCell* getOrCreateTileCell(int32_t x, int32_t y, int32_t z);
    TileCell* getOrCreateTileCellAt(const Position& position)
    {
        return getOrCreateTileCell(position.x, position.y, position.z);
    }
    QTreeNode* getOrCreateLeaf(int32_t x, int32_t y);
    // The tile there, or a new empty tile bound to the cell and swapped in.
    Tile* getOrCreateTile(int32_t x, int32_t y, int32_t z);
    Tile* getOrCreateTile(const Position& position)
    {
        return getOrCreateTile(position.x, position.y, position.z);
    }

    // Puts a tile (or none) at a position; the previous tile goes to the
    // caller. The tile must already be bound to that position's cell.
    std::unique_ptr<Tile> swapTile(int32_t x, int32_t y, int32_t z, std::unique_ptr<Tile> tile);
    std::unique_ptr<Tile> swapTile(const Position& position, std::unique_ptr<Tile> tile)
    {
        return swapTile(position.x, position.y, position.z, std::move(tile));
    }
    // As swapTile, deleting the previous tile.
    void setTile(const Position& position, std::unique_ptr<Tile> tile);
    void replaceTile(int32_t x, int32_t y, int32_t z, std::unique_ptr<Tile> tile)
    {
        setTile(Position(x, y, z), std::move(tile));
    }

    // Takes every tile out of the index and deletes it; nodes, blocks and
    // cells stay with their counts and exit lists.
    void clear();

    // Walks the cells that hold a tile in the index's fixed order.
    TileIterator begin() const;
    TileIterator end() const { return TileIterator(this); }
    // The root of the index, for walks that share its subtrees out.
    const QTreeNode& root() const { return root_; }

private:
    friend class QTreeNode;

    uint64_t tileCount_ = 0;
    uint64_t changeCount_;
    uint64_t unplacedChangeCount_;
    std::atomic<uint64_t> floorBlocksMade_{0};
    // Logically part of the index even for a const map: iterators resume in it.
    mutable QTreeNode root_;
};
