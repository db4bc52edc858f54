/*
 * Answers which brush an item or tile belongs to. The typed queries first check the item type's
 * flag and then read the shared table by id, so a table entry counts only while the type still
 * plays that role. The tile queries build on the item queries, and the wall removal at the end
 * uses them to match walls by brush instead of by id.
 */
#include "editing/item_brushes.h"

#include "editing/brush_registry.h"
#include "model/base_map.h"
#include "model/item.h"
#include "model/item_type.h"
#include "model/tile.h"

ItemBrushRoles& ItemBrushTable::rolesOf(uint16_t id)
{
    // Grows the table just far enough: id 500 makes 501 entries. Growing can move the entries, so
    // a reference obtained earlier must not be kept across a call with a higher id.
    if (id >= roles_.size()) {
        roles_.resize(static_cast<size_t>(id) + 1);
    }
    return roles_[id];
}

ItemBrushTable& itemBrushes()
{
    return brushRegistry().itemBrushes();
}

const ItemBrushRoles& itemBrushRolesOf(uint16_t id)
{
    static const ItemBrushRoles none;
    // The border and alignment passes ask this for every neighbour.
    static const ItemBrushTable& table = itemBrushes();
    const ItemBrushRoles* roles = table.find(id);
    return roles ? *roles : none;
}

WallBrush* wallBrushOf(const Item& item)
{
    return item.getItemType().isWall ? itemBrushRolesOf(item.getId()).wall : nullptr;
}

DoorBrush* doorBrushOf(const Item& item)
{
    const ItemType& type = item.getItemType();
    return type.isWall && type.isBrushDoor ? itemBrushRolesOf(item.getId()).door : nullptr;
}

TableBrush* tableBrushOf(const Item& item)
{
    return item.getItemType().isTable ? itemBrushRolesOf(item.getId()).table : nullptr;
}

CarpetBrush* carpetBrushOf(const Item& item)
{
    return item.getItemType().isCarpet ? itemBrushRolesOf(item.getId()).carpet : nullptr;
}

GroundBrush* groundBrushOf(const Item& item)
{
    return item.getItemType().isGroundTile() ? itemBrushRolesOf(item.getId()).ground : nullptr;
}

Brush* doodadBrushOf(const Item& item)
{
    // No type flag guards this role or the raw one, so the table alone decides.
    return itemBrushRolesOf(item.getId()).doodad;
}

Brush* rawBrushOf(const Item& item)
{
    return itemBrushRolesOf(item.getId()).raw;
}

GroundBrush* groundBrushOf(const Tile& tile)
{
    return tile.ground ? groundBrushOf(*tile.ground) : nullptr;
}

GroundBrush* groundBrushAt(const BaseMap& map, int32_t x, int32_t y, int32_t z)
{
    const Tile* tile = map.getTileAt(x, y, z);
    return tile ? groundBrushOf(*tile) : nullptr;
}

void removeWallsOf(Tile& tile, const WallBrush* wallBrush)
{
    // No wall belongs to no brush: without this, every wall whose brush link
    // is not a wall brush would match.
    if (!wallBrush) {
        return;
    }
    tile.deleteItemsWhere([wallBrush](const Item& item) { return item.isWall() && wallBrushOf(item) == wallBrush; });
}

void removeWallsOfTile(Tile& tile, const Tile& other)
{
    // Collected first: the other tile may be this one.
    std::vector<const WallBrush*> wallBrushes;
    for (const Item* item : other.items) {
        if (const WallBrush* wallBrush = wallBrushOf(*item)) {
            wallBrushes.push_back(wallBrush);
        }
    }
    // Only brushes were collected, so deleting items here leaves nothing dangling. A brush listed
    // twice is harmless, as its second pass finds no walls left.
    for (const WallBrush* wallBrush : wallBrushes) {
        removeWallsOf(tile, wallBrush);
    }
}
