/*
 * Swaps a tile's first brush wall for a door and back by looking up item ids in the wall brush's
 * door lists. draw finds the wall, asks findDoor for an id, transforms the wall, may number it as
 * a house door, and last lets hangDecorations fit the decorations stacked on it. canDrawAt runs
 * the same findDoor search without changing the map, while erase hands the tile back to the door's
 * wall brush. switchDoor needs only the item, with no map or tile.
 */
#include "editing/door_brush.h"

#include "editing/item_brushes.h"
#include "editing/wall_decoration_brush.h"
#include "model/door.h"
#include "model/house.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/settings.h"
#include "model/tile.h"

namespace {

bool isOpenDoorId(uint16_t id)
{
    return itemTypes().getItemType(id).isOpenDoor;
}

// The first item of the stack that is a wall of a wall brush.
size_t wallIndexOf(const Tile& tile)
{
    for (size_t index = 0; index < tile.items.size(); ++index) {
        const Item& item = *tile.items[index];
        if (item.isWall() && wallBrushOf(item)) {
            return index;
        }
    }
    // The size of the stack stands for no wall found; draw tests for it before it indexes.
    return tile.items.size();
}

// Every index into a brush's doors goes through this test first, because an item's alignment may
// lie outside the array.
bool isWallAlignment(int alignment)
{
    return alignment >= 0 && alignment < WallAlignment::count;
}

// In one door list: the door of the kind with the open state, or 0; the
// first door of the kind with the other state goes to otherState unless it
// holds one already.
uint16_t exactDoorIn(const std::vector<WallBrush::DoorEntry>& doors, uint32_t doorType, bool open,
                     uint16_t& otherState)
{
    for (const WallBrush::DoorEntry& entry : doors) {
        if (entry.type != doorType) {
            continue;
        }
        if (isOpenDoorId(entry.id) == open) {
            return entry.id;
        }
        // otherState is kept across calls, so when findDoor walks a chain the fallback comes from
        // the nearest brush that has one.
        if (otherState == 0) {
            otherState = entry.id;
        }
    }
    return 0;
}

// The decoration brush's own door of the kind for the alignment: the open
// state asked for, else the first of the other state; 0 for none.
uint16_t decorationDoor(const WallBrush& decoration, int alignment, uint32_t doorType, bool open)
{
    // The alignment is used as an index unchecked; hangDecorations has tested it. Only the
    // decoration's own list is searched, not a redirect chain.
    uint16_t otherState = 0;
    const uint16_t exact = exactDoorIn(decoration.doors[alignment], doorType, open, otherState);
    return exact != 0 ? exact : otherState;
}

} // namespace

std::string DoorBrush::getName() const
{
    switch (doorType_) {
    case DoorType::normal: return "Normal door brush";
    case DoorType::locked: return "Locked door brush";
    case DoorType::quest: return "Quest door brush";
    case DoorType::magic: return "Magic door brush";
    case DoorType::window: return "Window brush";
    case DoorType::hatchWindow: return "Hatch window brush";
    default: return "Unknown door brush";
    }
}

int DoorBrush::getLookId() const
{
    switch (doorType_) {
    case DoorType::locked: return -978;
    case DoorType::quest: return -976;
    case DoorType::magic: return -977;
    case DoorType::window: return -975;
    case DoorType::hatchWindow: return -974;
    default: return -979;
    }
}

uint16_t DoorBrush::findDoor(const WallBrush& wallBrush, int alignment, bool open) const
{
    if (!isWallAlignment(alignment)) {
        return 0;
    }
    // An exact match further down the chain beats a fallback found earlier. If the first brush
    // lists only a closed door of the kind and the second an open one, asking for open gives the
    // second brush's door.
    uint16_t otherState = 0;
    for (const WallBrush* brush : wallBrush.redirectChain()) {
        if (const uint16_t exact = exactDoorIn(brush->doors[alignment], doorType_, open, otherState); exact != 0) {
            return exact;
        }
    }
    return otherState;
}

bool DoorBrush::canDrawAt(const BaseMap& map, const Position& position) const
{
    const Tile* tile = map.getTile(position);
    const Item* wall = tile ? tile->getWall() : nullptr;
    const WallBrush* brush = wall ? wallBrushOf(*wall) : nullptr;
    if (!brush) {
        return false;
    }
    // The state only decides which door findDoor prefers. It falls back to the other state, so a
    // wall with just an open door listed can still be drawn on.
    const bool open = wall->isBrushDoor() && wall->isOpenDoor();
    return findDoor(*brush, wall->getWallAlignment(), open) != 0;
}

void DoorBrush::draw(BaseMap& map, Tile& tile, const DrawArguments& arguments)
{
    const size_t wallIndex = wallIndexOf(tile);
    if (wallIndex == tile.items.size()) {
        return;
    }
    Item* wall = tile.items[wallIndex];
    const bool open = wall->isBrushDoor() ? wall->isOpenDoor() : arguments.alt;
    // Read before transformItem, so that the door and the decorations are both looked up with the
    // alignment the wall had as it was found.
    const int alignment = wall->getWallAlignment();
    if (const uint16_t id = findDoor(*wallBrushOf(*wall), alignment, open); id != 0) {
        // Go on with the returned pointer: the item at this place may be another object after the
        // transform.
        wall = tile.transformItem(wall, id);
    }
    auto* door = dynamic_cast<Door*>(wall);
    auto* placed = dynamic_cast<Map*>(&map);
    // A door id needs a Door item, a full Map with houses, a tile that belongs to a house and the
    // setting switched on. Both casts give null when the type does not fit.
    if (door && placed && tile.houseId != 0 && settings().getBoolean(SettingId::AUTO_ASSIGN_DOORID)) {
        if (const House* house = placed->houses().getHouse(tile.houseId)) {
            door->setDoorId(house->getEmptyDoorId());
        }
    }
    hangDecorations(tile, wallIndex, alignment, open);
}

void DoorBrush::hangDecorations(Tile& tile, size_t wallIndex, int alignment, bool open) const
{
    if (!isWallAlignment(alignment)) {
        return;
    }
    // Decorations are expected directly above the wall. The first item that is none ends the walk,
    // so a decoration above some other item stays as it is.
    for (size_t index = wallIndex + 1; index < tile.items.size(); ++index) {
        Item* item = tile.items[index];
        const auto* decoration =
            item->isWall() ? dynamic_cast<const WallDecorationBrush*>(wallBrushOf(*item)) : nullptr;
        if (!decoration) {
            return;
        }
        if (const uint16_t id = decorationDoor(*decoration, alignment, doorType_, open); id != 0) {
            tile.transformItem(item, id);
        }
    }
}

void DoorBrush::erase(BaseMap& map, Tile& tile)
{
    for (const Item* item : tile.items) {
        if (!item->isBrushDoor()) {
            continue;
        }
        if (WallBrush* brush = wallBrushOf(*item)) {
            // The wall brush changes the tile's items while the loop stands on one of them, so the
            // loop must not go on afterwards; the return below ends it after the first door.
            brush->draw(map, tile);
            if (settings().getBoolean(SettingId::USE_AUTOMAGIC)) {
                WallBrush::alignTile(map, tile);
            }
        }
        return;
    }
}

void DoorBrush::switchDoor(Item& item)
{
    const WallBrush* brush = wallBrushOf(item);
    const int alignment = item.getWallAlignment();
    if (!brush || !isWallAlignment(alignment)) {
        return;
    }
    // Only the brush's own list counts here, not its redirect chain: the first loop learns the
    // door's kind from its id, the second takes the first entry of that kind with the opposite
    // state.
    const auto& doors = brush->doors[alignment];
    uint32_t doorType = DoorType::none;
    for (const WallBrush::DoorEntry& entry : doors) {
        if (entry.id == item.getId()) {
            doorType = entry.type;
            break;
        }
    }
    if (doorType == DoorType::none) {
        return;
    }
    const bool open = item.isOpenDoor();
    for (const WallBrush::DoorEntry& entry : doors) {
        if (entry.type == doorType && isOpenDoorId(entry.id) != open) {
            item.setId(entry.id);
            return;
        }
    }
}

void DoorBrush::joinTile(BaseMap& map, Tile& tile) const
{
    WallBrush::alignTile(map, tile);
}
