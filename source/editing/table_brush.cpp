/*
 * Loads a brush's table pieces by alignment, paints one and later swaps it for the piece its
 * neighbours call for. Loading sorts item ids into one node per alignment and enters the brush in
 * the shared roles of each id. Drawing puts down a north piece whatever lies around it; alignTile
 * then builds a mask of matching neighbours, turns it into an alignment and changes the item's id
 * in place.
 */
#include "editing/table_brush.h"

#include "editing/item_brushes.h"
#include "editing/material_items.h"
#include "editing/neighbour_mask.h"
#include "model/base_map.h"
#include "model/item_type.h"
#include "model/tile.h"
#include "model/xml_helpers.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

int parseTableAlignment(const std::string& text)
{
    // The order must follow the TableAlignment constants, since a name's index is returned as its
    // alignment: "east" stands at 2, the value of TableAlignment::east.
    static constexpr std::array<std::string_view, TableAlignment::count> names = {
        "north", "south", "east", "west", "horizontal", "vertical", "alone"};
    const auto found = std::find(names.begin(), names.end(), text);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

} // namespace

bool TableBrush::load(xmlNode* element, std::vector<std::string>& warnings)
{
    readLookId(element);
    for (xmlNode* child = element->children; child; child = child->next) {
        if (isXmlElement(child, "table") && !loadTable(child, warnings)) {
            return false;
        }
    }
    return true;
}

bool TableBrush::loadTable(xmlNode* element, std::vector<std::string>& warnings)
{
    std::string align;
    if (!readXmlString(element, "align", align)) {
        warnings.push_back("Could not read type tag of table node\n");
        return true;
    }
    const int alignment = parseTableAlignment(align);
    if (alignment < 0) {
        warnings.push_back("Unknown table alignment '" + align + "'\n");
        return true;
    }
    for (xmlNode* child = element->children; child; child = child->next) {
        if (!isXmlElement(child, "item")) {
            continue;
        }
        int id = 0;
        int chance = 0;
        if (!readXmlInteger(child, "id", id)) {
            warnings.push_back("Could not read id tag of item node\n");
            continue;
        }
        if (!readChance(child, "table item", chance, warnings)) {
            continue;
        }
        // An id that cannot be claimed ends the whole load with false, while an unreadable align,
        // id or chance only skips its element. What earlier items recorded stays in place.
        ItemType* type = claimableItemType(id, this, warnings);
        if (!type) {
            return false;
        }
        ItemBrushRoles& roles = itemBrushes().rolesOf(static_cast<uint16_t>(id));
        roles.owner = this;
        roles.table = this;
        type->isTable = true;
        nodes[alignment].add(static_cast<uint16_t>(id), chance);
    }
    return true;
}

void TableBrush::draw(BaseMap& map, Tile& tile, const DrawArguments&)
{
    // The brush's own table goes first, so painting a tile again does not stack a second one;
    // tables of other brushes stay.
    erase(map, tile);
    // A pick of 0 adds nothing, and the tile is then left without a table of this brush.
    if (const uint16_t id = nodes[TableAlignment::north].pick(); id != 0) {
        addNewItem(tile, id);
    }
}

void TableBrush::erase(BaseMap&, Tile& tile)
{
    tile.deleteItemsWhere([this](const Item& item) { return item.isTable() && tableBrushOf(item) == this; });
}

bool TableBrush::hasMatchingTableAt(const BaseMap& map, int32_t x, int32_t y, int32_t z, const TableBrush& brush)
{
    const Tile* tile = map.getTileAt(x, y, z);
    return tile && std::any_of(tile->items.begin(), tile->items.end(),
                               [&brush](const Item* item) { return tableBrushOf(*item) == &brush; });
}

// A piece is named for the side opposite its only neighbour: joined just to the west, it is the
// east end. West and east are tested first, so west, east and north together give horizontal, and
// north or south matter only when neither side is joined. North together with north-west alone
// gives alone, because the diagonal cancels north.
int TableBrush::alignmentOfMask(uint32_t mask)
{
    const bool westJoined = (mask & NeighbourBit::west) != 0;
    const bool eastJoined = (mask & NeighbourBit::east) != 0;
    if (westJoined && eastJoined) {
        return TableAlignment::horizontal;
    }
    if (westJoined) {
        return TableAlignment::east;
    }
    if (eastJoined) {
        return TableAlignment::west;
    }
    // North or south counts only without its two diagonals.
    const bool northOnly = (mask & NeighbourBit::north) != 0 &&
                           (mask & (NeighbourBit::northWest | NeighbourBit::northEast)) == 0;
    const bool southOnly = (mask & NeighbourBit::south) != 0 &&
                           (mask & (NeighbourBit::southWest | NeighbourBit::southEast)) == 0;
    if (northOnly && southOnly) {
        return TableAlignment::vertical;
    }
    if (northOnly) {
        return TableAlignment::south;
    }
    if (southOnly) {
        return TableAlignment::north;
    }
    return TableAlignment::alone;
}

void TableBrush::alignTile(Tile& tile, const BaseMap& map)
{
    if (!tile.hasTable()) {
        return;
    }
    for (Item* item : tile.items) {
        const TableBrush* brush = tableBrushOf(*item);
        if (!brush) {
            continue;
        }
        // Each item is compared by its own brush, so tables of two different brushes side by side
        // do not join.
        const uint32_t mask = neighbourMask(tile.getPosition(), [&](const Position& neighbour) {
            return hasMatchingTableAt(map, neighbour.x, neighbour.y, neighbour.z, *brush);
        });
        const OwnChanceNode& node = brush->nodes[alignmentOfMask(mask)];
        if (node.total == 0) {
            return;
        }
        if (const uint16_t id = node.pick(); id != 0) {
            item->setId(id);
        }
    }
}

bool TableBrush::joinsTile(const Tile& tile) const
{
    return tile.hasTable();
}
