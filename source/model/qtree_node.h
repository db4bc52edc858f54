#pragma once
// A node of the tile index: a sparse 16-way tree over the 65536 x 65536
// positions of a floor. Each level takes two bits of x and two of y from the
// top; the leaves, seven levels below the root, cover aligned 4 x 4 blocks and
// hold one FloorBlock per floor.
#include "model/block_pool.h"
#include "model/floor_block.h"

#include <array>
#include <cstdint>
#include <memory>

class BaseMap;

// Live-mapping flag word of a node.
namespace NodeFlag {
constexpr uint32_t upperFloorsVisible = 0x01;
constexpr uint32_t lowerFloorsVisible = 0x02;
constexpr uint32_t lowerFloorsRequested = 0x04;
constexpr uint32_t upperFloorsRequested = 0x08;
} // namespace NodeFlag

constexpr int qtreeSlots = 16;
constexpr int mapFloors = 16;

class QTreeNode : public PooledObject {
public:
    QTreeNode(BaseMap* owner, bool leaf);
    ~QTreeNode();
    QTreeNode(const QTreeNode&) = delete;
    QTreeNode& operator=(const QTreeNode&) = delete;

    bool isLeaf() const { return leaf != 0; }

    // Only the low 16 bits of x and y choose the slots.
    static QTreeNode* findLeaf(QTreeNode* node, int32_t x, int32_t y);
    static const QTreeNode* findLeaf(const QTreeNode* node, int32_t x, int32_t y);
    static QTreeNode* getOrCreateLeaf(QTreeNode* node, int32_t x, int32_t y);

    // Leaf operations; z must lie in 0 to 15.
    static TileCell& getOrCreateTileCell(QTreeNode* leaf, int32_t x, int32_t y, int32_t z);
    // Puts the tile (or none) into the cell and keeps the owner's tile count;
    // the previous tile goes to the caller. The tile is not rebound.
    static std::unique_ptr<Tile> swapTile(QTreeNode* leaf, int32_t x, int32_t y, int32_t z,
                                          std::unique_ptr<Tile> tile);

    // Inner node: the child in a slot, or none.
    QTreeNode* child(int slot) const { return isLeaf() ? nullptr : slots_.children[slot]; }
    // Leaf: the FloorBlock of a floor, or none.
    FloorBlock* floorBlock(int floor) const { return isLeaf() ? slots_.floors[floor] : nullptr; }
    TileCell* findTileCell(int32_t x, int32_t y, int32_t z) const;

    // Live mapping: underground means floors 8 to 15.
    bool isVisible(bool underground) const;
    bool isRequested(bool underground) const;
    void setRequested(bool underground);

    BaseMap* owner;
    uint32_t flags = 0;
    uint8_t leaf;

private:
    static int slotOf(uint32_t x, uint32_t y) { return int(((y >> 14) & 3) * 4 + ((x >> 14) & 3)); }
    FloorBlock& getOrCreateFloorBlock(int32_t x, int32_t y, int32_t z);

    union Slots {
        std::array<QTreeNode*, qtreeSlots> children;
        std::array<FloorBlock*, mapFloors> floors;
    } slots_;
};
