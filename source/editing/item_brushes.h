#pragma once
// The link from item ids to the brushes that use them. The model knows item
// types, not brushes: the brush registry keeps this table for the item types
// of the loaded release, and the queries below answer, for an item or a
// tile, the brush of each role while the item's type plays that role.
#include <cstdint>
#include <vector>

class BaseMap;
class Brush;
class CarpetBrush;
class DoorBrush;
class GroundBrush;
class Item;
class TableBrush;
class Tile;
class WallBrush;

struct ItemBrushRoles {
    // The ground, wall, table or carpet brush that owns the item: one owner
    // at most. The brush that claims the item also fills the one typed view
    // of its own class below.
    Brush* owner = nullptr;
    GroundBrush* ground = nullptr;
    WallBrush* wall = nullptr;
    TableBrush* table = nullptr;
    CarpetBrush* carpet = nullptr;
    // The built-in door brush of the door kind that the item's wall brush
    // records for it.
    DoorBrush* door = nullptr;
    Brush* doodad = nullptr;
    Brush* raw = nullptr;
    // The raw brush was made for the item, not listed by a materials tileset.
    bool rawMade = false;
    // Listed in the generated tileset "Others".
    bool inOthers = false;
};

class ItemBrushTable {
public:
    // The roles of the id, empty until a brush claims it.
    ItemBrushRoles& rolesOf(uint16_t id);
    // None for an id no brush claimed.
    const ItemBrushRoles* find(uint16_t id) const
    {
        return id < roles_.size() ? &roles_[id] : nullptr;
    }
    // Forgets every link, as the brushes are deleted.
    void clear() { roles_.clear(); }

private:
    std::vector<ItemBrushRoles> roles_;
};

// The process's table, which the brush registry owns.
ItemBrushTable& itemBrushes();
// The roles of the id in the process's table; all none when unclaimed.
const ItemBrushRoles& itemBrushRolesOf(uint16_t id);

WallBrush* wallBrushOf(const Item& item);
DoorBrush* doorBrushOf(const Item& item);
TableBrush* tableBrushOf(const Item& item);
CarpetBrush* carpetBrushOf(const Item& item);
GroundBrush* groundBrushOf(const Item& item);
Brush* doodadBrushOf(const Item& item);
Brush* rawBrushOf(const Item& item);

// The ground brush of the tile's ground, none without one.
GroundBrush* groundBrushOf(const Tile& tile);
GroundBrush* groundBrushAt(const BaseMap& map, int32_t x, int32_t y, int32_t z);

// Deletes the walls of the brush from the tile's stack; none for no brush.
void removeWallsOf(Tile& tile, const WallBrush* wallBrush);
// Deletes from the tile the walls of every wall brush whose walls the other
// tile holds (which may be the tile itself).
void removeWallsOfTile(Tile& tile, const Tile& other);
