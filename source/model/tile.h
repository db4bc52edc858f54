#pragma once
// Everything that stands on one position: the ground, the stack of items, at
// most one creature and one spawn, the house it belongs to and two flag
// words. A tile lives in the TileCell of its position and owns all it holds.
#include "model/block_pool.h"
#include "model/creature.h"
#include "model/item.h"
#include "model/item_stack.h"
#include "model/position.h"
#include "model/spawn.h"
#include "model/tile_cell.h"

#include <cstdint>
#include <memory>
#include <vector>

// Stored in the map file.
namespace TileMapFlag {
constexpr uint16_t protectionZone = 0x01;
constexpr uint16_t noCombat = 0x04;
constexpr uint16_t noLogout = 0x08;
constexpr uint16_t pvpZone = 0x10;
} // namespace TileMapFlag

// Derived from the contents by Tile::update, never stored.
namespace TileStatusFlag {
constexpr uint16_t selected = 0x01;
constexpr uint16_t unique = 0x02;
constexpr uint16_t blocking = 0x04;
constexpr uint16_t optionalBorder = 0x08;
constexpr uint16_t table = 0x10;
constexpr uint16_t carpet = 0x20;
} // namespace TileStatusFlag

// What leaves a tile when its things go to another one.
enum class TileLeaving {
    everything,      // the whole tile, as a merge takes it
    selectionCopied, // its selected things, copied: the tile keeps all it had
    selectionMoved,  // its selected things, cut or moved away
};

class Tile : public PooledObject {
public:
    // An empty tile bound to the cell, not placed in the index.
    explicit Tile(TileCell* cell) : cell(cell) {}
    ~Tile();
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    static std::unique_ptr<Tile> create(TileCell* cell) { return std::make_unique<Tile>(cell); }

    Position getPosition() const { return cell->getPosition(); }
    int32_t getX() const { return cell->x; }
    int32_t getY() const { return cell->y; }
    int32_t getZ() const { return cell->z; }

    // Contents (ground, items, creature, spawn) plus the cell's bookkeeping.
    int size() const;

    // Stacks an item: a ground replaces the ground, a ground-equivalent border
    // replaces it and goes to the very bottom, always-on-top items keep their
    // run at the bottom sorted by top order, the rest go on top.
    void addItem(std::unique_ptr<Item> item);
    // The same, by the types of the given table rather than the process's.
    void addItem(std::unique_ptr<Item> item, const ItemTypeTable& table);
    // Moves the other tile's contents here; the other stays alive and empty.
    void merge(Tile& other);
    // The house id and the map flags belong to the ground, or to the whole
    // of a tile without ground, and go wherever that goes. When the source's
    // ground or all of the source is leaving, this tile takes them: the
    // source's flags joined to its own, the source's house id, when set, in
    // place of its own; what moves away takes them off the source too.
    void takeZoneOf(Tile& source, TileLeaving leaving);
    // A full copy bound to the same cell, not placed.
    std::unique_ptr<Tile> deepCopy() const;
    // Recomputes the status flags from the contents.
    void update();
    // The same, by the types of the given table rather than the process's.
    void update(const ItemTypeTable& table);

    void select();
    void deselect();
    void selectGround();
    void deselectGround();
    std::vector<Item*> getSelectedItems() const;
    std::vector<std::unique_ptr<Item>> popSelectedItems();
    // The same, each item handed to take(item) as it comes off, with no list
    // made: a whole map's lift pops millions of tiles.
    template <typename Take>
    void popSelectedItems(Take take);
    Item* getTopSelectedItem() const;
    Item* getTopItem() const;
    // Gives one of the tile's items (or its ground) a new id through a clone,
    // which takes its place and is returned.
    Item* transformItem(Item* item, uint16_t newId);

    Item* getWall() const;
    Item* getTable() const;
    Item* getCarpet() const;
    void removeAllWalls();
    void removeBorders();

    uint8_t getMinimapColour() const;
    bool hasProperty(int property) const;

    // The status flags, as the last update (and the stacking, selection and
    // popping operations since) left them; only the tile sets them.
    uint16_t getStatusFlags() const { return statusFlags_; }
    // The optional-border tool marks a tile for the optional border of a
    // neighbouring ground; the tool's erase, the border pass and the doodad
    // brush that takes the place of optional borders drop the mark. Either
    // lasts until the next update.
    void markOptionalBorder() { statusFlags_ |= TileStatusFlag::optionalBorder; }
    void clearOptionalBorderMark() { statusFlags_ &= static_cast<uint16_t>(~TileStatusFlag::optionalBorder); }

    bool hasGround() const { return ground != nullptr; }
    bool isSelected() const { return (statusFlags_ & TileStatusFlag::selected) != 0; }
    bool isBlocking() const { return (statusFlags_ & TileStatusFlag::blocking) != 0; }
    bool hasUniqueItem() const { return (statusFlags_ & TileStatusFlag::unique) != 0; }
    bool hasOptionalBorder() const { return (statusFlags_ & TileStatusFlag::optionalBorder) != 0; }
    bool hasTable() const { return (statusFlags_ & TileStatusFlag::table) != 0; }
    bool hasCarpet() const { return (statusFlags_ & TileStatusFlag::carpet) != 0; }
    bool isHouseTile() const { return houseId != 0; }
    bool isProtectionZone() const { return (mapFlags & TileMapFlag::protectionZone) != 0; }

    TileCell* cell;
    std::unique_ptr<Item> ground;
    ItemStack items;
    std::unique_ptr<Creature> creature;
    std::unique_ptr<Spawn> spawn;
    uint32_t houseId = 0;
    uint16_t mapFlags = 0;
    // Where the tile stands in its document's selection list while it is
    // listed there; only the Selection reads or writes it, and a copy starts
    // without one. It lets a whole map's commit drop each outgoing tile from
    // the list without a search or a lookup table.
    uint32_t selectionSlot = 0;

    // Deletes every item of the stack (not the ground) that the predicate
    // picks; the others keep their order.
    template <typename Predicate>
    void deleteItemsWhere(Predicate predicate)
    {
        for (size_t index = 0; index < items.size();) {
            if (predicate(*items[index])) {
                items.erase(index);
            } else {
                ++index;
            }
        }
    }

private:
    size_t borderRunEnd() const;
    bool keepsSelectedCreatureOrSpawn() const
    {
        return (creature && creature->isSelected()) || (spawn && spawn->isSelected());
    }

    uint16_t statusFlags_ = 0;
};

template <typename Take>
void Tile::popSelectedItems(Take take)
{
    if (!isSelected()) {
        return;
    }
    if (ground && ground->isSelected()) {
        take(std::move(ground));
    }
    for (size_t index = 0; index < items.size();) {
        if (items[index]->isSelected()) {
            take(items.take(index));
        } else {
            ++index;
        }
    }
    // A creature or spawn left selected keeps the tile selected.
    if (!keepsSelectedCreatureOrSpawn()) {
        statusFlags_ &= uint16_t(~TileStatusFlag::selected);
    }
}
