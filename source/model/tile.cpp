/*
 * Keeps the contents of one map position: a ground, a stack of items with index 0 at the bottom, a
 * creature and a spawn. The type of a new item decides its place, and merging sends the other
 * tile's stack through the same placement. The status flags summarise the contents: update
 * rebuilds them, while selecting and adding only patch them. Code that changes the contents
 * directly has to call update afterwards, because the selection queries trust the selected flag
 * before they look at an item.
 */
#include "model/tile.h"

#include "model/item.h"
#include "model/item_type_table.h"

#include <algorithm>

Tile::~Tile()
{
    // Items from the top of the stack down, then the creature, the ground and
    // the spawn.
    items.clear();
    creature.reset();
    ground.reset();
    spawn.reset();
}

// House exits, spawns and waypoints are read from the cell, which must exist, and each kind adds
// at most 1. A ground, two items and three waypoints give 1 + 2 + 1 = 4.
int Tile::size() const
{
    int count = int(items.size());
    count += ground ? 1 : 0;
    count += creature ? 1 : 0;
    count += spawn ? 1 : 0;
    count += cell->getHouseExits() ? 1 : 0;
    count += cell->getSpawnCount() != 0 ? 1 : 0;
    count += cell->getWaypointCount() != 0 ? 1 : 0;
    return count;
}

void Tile::addItem(std::unique_ptr<Item> item)
{
    addItem(std::move(item), itemTypes());
}

void Tile::addItem(std::unique_ptr<Item> item, const ItemTypeTable& table)
{
    if (!item) {
        return;
    }
    const ItemType& type = table.getItemType(item->getId());
    // A ground goes into its own slot, destroying the one before it, and never enters the stack.
    if (type.isGroundTile()) {
        ground = std::move(item);
        return;
    }
    // Read now, because the moves below leave the pointer null.
    const bool selected = item->isSelected();
    // Such an item brings its own ground: one of the equivalent id replaces the present ground,
    // and the item goes beneath the rest of the stack.
    if (type.groundEquivalent != 0) {
        ground = Item::create(table, type.groundEquivalent);
        items.insert(0, std::move(item));
    } else if (type.alwaysOnTop) {
        // Skips on-top items of lower or equal order, so equals stay in order of arrival: with
        // orders 1, 2, 3 in place, a new 2 goes to index 2. The first ordinary item also ends the
        // search, which keeps on-top items below it.
        const int32_t order = type.topOrder;
        size_t index = 0;
        while (index < items.size()) {
            const ItemType& below = table.getItemType(items[index]->getId());
            if (!below.alwaysOnTop || below.topOrder > order) {
                break;
            }
            ++index;
        }
        items.insert(index, std::move(item));
    } else {
        items.push_back(std::move(item));
    }
    if (selected) {
        statusFlags_ |= TileStatusFlag::selected;
    }
}

// What the other tile has replaces the ground, creature and spawn here; what it lacks leaves them
// alone. Its items are added to the stack, and it ends up without contents.
void Tile::merge(Tile& other)
{
    // Merging a tile into itself would stack its items forever.
    if (&other == this) {
        return;
    }
    takeZoneOf(other, TileLeaving::everything);
    if (other.ground) {
        ground = std::move(other.ground);
    }
    if (other.creature) {
        creature = std::move(other.creature);
    }
    if (other.spawn) {
        spawn = std::move(other.spawn);
    }
    // Taken from the bottom up, so ordinary items keep their order when each is put on top.
    while (!other.items.empty()) {
        addItem(other.items.take(0));
    }
}

namespace {

// True when everything on the tile is selected, so that nothing of it stays.
bool whollySelected(const Tile& tile)
{
    // The flag only tells that something is selected, so every part still has to be checked.
    if (!tile.isSelected() || (tile.ground && !tile.ground->isSelected()) ||
        (tile.creature && !tile.creature->isSelected()) || (tile.spawn && !tile.spawn->isSelected())) {
        return false;
    }
    return std::all_of(tile.items.begin(), tile.items.end(), [](const Item* item) { return item->isSelected(); });
}

} // namespace

void Tile::takeZoneOf(Tile& source, TileLeaving leaving)
{
    // A ground decides for the zone by its own selection; without one, the zone leaves only when
    // nothing would stay behind.
    const bool zoneLeaves = leaving == TileLeaving::everything ||
                            (source.ground ? source.ground->isSelected() : whollySelected(source));
    if (!zoneLeaves) {
        return;
    }
    // Every map flag stays with the contents: a no-combat, no-logout or PvP
    // zone is as much a part of them as a protection zone.
    mapFlags |= source.mapFlags;
    // Flags of both tiles add up, but a tile has one house: the source's wins, and a source
    // without a house changes nothing.
    if (source.houseId != 0) {
        houseId = source.houseId;
    }
    if (leaving != TileLeaving::selectionCopied) {
        source.mapFlags = 0;
        source.houseId = 0;
    }
}

// The copy refers to the same cell. Items are appended directly, since addItem could reorder them
// or create a ground, and the copied status flags fit the identical contents.
std::unique_ptr<Tile> Tile::deepCopy() const
{
    auto copy = std::make_unique<Tile>(cell);
    copy->mapFlags = mapFlags;
    copy->statusFlags_ = statusFlags_;
    copy->houseId = houseId;
    if (spawn) {
        copy->spawn = spawn->deepCopy();
    }
    if (creature) {
        copy->creature = creature->deepCopy();
    }
    if (ground) {
        copy->ground = ground->clone();
    }
    for (const Item* item : items) {
        copy->items.push_back(item->clone());
    }
    return copy;
}

void Tile::update()
{
    update(itemTypes());
}

void Tile::update(const ItemTypeTable& table)
{
    // Starting from zero drops flags whose cause has gone.
    statusFlags_ = 0;
    if ((spawn && spawn->isSelected()) || (creature && creature->isSelected())) {
        statusFlags_ |= TileStatusFlag::selected;
    }
    if (ground) {
        if (ground->isSelected()) {
            statusFlags_ |= TileStatusFlag::selected;
        }
        if (table.getItemType(ground->getId()).unpassable) {
            statusFlags_ |= TileStatusFlag::blocking;
        }
        if (ground->getUniqueId() != 0) {
            statusFlags_ |= TileStatusFlag::unique;
        }
    }
    for (const Item* item : items) {
        const ItemType& type = table.getItemType(item->getId());
        if (item->isSelected()) {
            statusFlags_ |= TileStatusFlag::selected;
        }
        if (item->getUniqueId() != 0) {
            statusFlags_ |= TileStatusFlag::unique;
        }
        if (type.unpassable) {
            statusFlags_ |= TileStatusFlag::blocking;
        }
        if (type.isOptionalBorder) {
            statusFlags_ |= TileStatusFlag::optionalBorder;
        }
        if (type.isTable) {
            statusFlags_ |= TileStatusFlag::table;
        }
        if (type.isCarpet) {
            statusFlags_ |= TileStatusFlag::carpet;
        }
    }
    // A creature or spawn alone does not prevent this: without ground and items the tile blocks.
    if (!ground && items.empty()) {
        statusFlags_ |= TileStatusFlag::blocking;
    }
}

void Tile::select()
{
    if (size() == 0) {
        return;
    }
    if (ground) {
        ground->select();
    }
    for (Item* item : items) {
        item->select();
    }
    if (creature) {
        creature->select();
    }
    if (spawn) {
        spawn->select();
    }
    statusFlags_ |= TileStatusFlag::selected;
}

void Tile::deselect()
{
    if (ground) {
        ground->deselect();
    }
    for (Item* item : items) {
        item->deselect();
    }
    if (creature) {
        creature->deselect();
    }
    if (spawn) {
        spawn->deselect();
    }
    statusFlags_ &= uint16_t(~TileStatusFlag::selected);
}

// Counts the unbroken run of borders at the bottom: border, border, wall, border gives 2.
size_t Tile::borderRunEnd() const
{
    size_t end = 0;
    while (end < items.size() && items[end]->isBorder()) {
        ++end;
    }
    return end;
}

void Tile::selectGround()
{
    bool marked = false;
    if (ground) {
        ground->select();
        marked = true;
    }
    const size_t borders = borderRunEnd();
    for (size_t index = 0; index < borders; ++index) {
        items[index]->select();
        marked = true;
    }
    // With neither ground nor borders nothing was marked, so the flag is left as it was.
    if (marked) {
        statusFlags_ |= TileStatusFlag::selected;
    }
}

// The tile's selected flag stays set, as other contents may still be selected; update works it out
// again.
void Tile::deselectGround()
{
    if (ground) {
        ground->deselect();
    }
    const size_t borders = borderRunEnd();
    for (size_t index = 0; index < borders; ++index) {
        items[index]->deselect();
    }
}

// Lists the ground first, then the stack upwards. The tile keeps ownership.
std::vector<Item*> Tile::getSelectedItems() const
{
    std::vector<Item*> selected;
    if (!isSelected()) {
        return selected;
    }
    if (ground && ground->isSelected()) {
        selected.push_back(ground.get());
    }
    for (Item* item : items) {
        if (item->isSelected()) {
            selected.push_back(item);
        }
    }
    return selected;
}

std::vector<std::unique_ptr<Item>> Tile::popSelectedItems()
{
    std::vector<std::unique_ptr<Item>> popped;
    popSelectedItems([&popped](std::unique_ptr<Item> item) { popped.push_back(std::move(item)); });
    return popped;
}

Item* Tile::getTopSelectedItem() const
{
    // The test comes before the decrement, so the unsigned index reaches 0 without wrapping and an
    // empty stack is skipped.
    for (size_t index = items.size(); index-- > 0;) {
        Item* item = items[index];
        if (item->isSelected() && !item->isMetaItem()) {
            return item;
        }
    }
    if (ground && ground->isSelected() && !ground->isMetaItem()) {
        return ground.get();
    }
    return nullptr;
}

Item* Tile::getTopItem() const
{
    // Only the topmost item is tried; a meta item there leads straight to the ground.
    if (!items.empty() && !items.back()->isMetaItem()) {
        return items.back();
    }
    if (ground && !ground->isMetaItem()) {
        return ground.get();
    }
    return nullptr;
}

// Puts a clone with the new id in the item's place and returns it; callers must go on with that
// pointer, not the old one. Null when the item is not on this tile.
Item* Tile::transformItem(Item* item, uint16_t newId)
{
    const bool isGround = item && item == ground.get();
    const size_t index = items.indexOf(item);
    if (!item || (!isGround && index == items.size())) {
        return nullptr;
    }
    // Set before cloning, so that the clone is made from the new id.
    item->setId(newId);
    std::unique_ptr<Item> transformed = item->clone();
    Item* result = transformed.get();
    if (isGround) {
        ground = std::move(transformed);
    } else {
        items.replace(index, std::move(transformed));
    }
    return result;
}

namespace {

template <typename Predicate>
Item* lowestItemWhere(const ItemStack& items, Predicate predicate)
{
    for (Item* item : items) {
        if (predicate(*item)) {
            return item;
        }
    }
    return nullptr;
}

} // namespace

Item* Tile::getWall() const
{
    return lowestItemWhere(items, [](const Item& item) { return item.isWall(); });
}

Item* Tile::getTable() const
{
    return lowestItemWhere(items, [](const Item& item) { return item.isTable(); });
}

Item* Tile::getCarpet() const
{
    return lowestItemWhere(items, [](const Item& item) { return item.isCarpet(); });
}

void Tile::removeAllWalls()
{
    deleteItemsWhere([](const Item& item) { return item.isWall(); });
}

void Tile::removeBorders()
{
    // Each erase moves the next border to the front; borders above another item stay.
    while (!items.empty() && items.front()->isBorder()) {
        items.erase(0);
    }
}

uint8_t Tile::getMinimapColour() const
{
    // The topmost item with a colour wins; 0 means none, and the ground is asked last.
    for (size_t index = items.size(); index-- > 0;) {
        if (const uint8_t colour = items[index]->getMinimapColour(); colour != 0) {
            return colour;
        }
    }
    return ground ? ground->getMinimapColour() : 0;
}

bool Tile::hasProperty(int property) const
{
    if (ground && ground->hasProperty(property)) {
        return true;
    }
    for (const Item* item : items) {
        if (item->hasProperty(property)) {
            return true;
        }
    }
    return false;
}
