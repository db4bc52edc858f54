/*
 * Loads carpet brushes and lays carpets whose pieces follow their neighbours. Loading sorts item
 * ids into one node per alignment and links each id back to its brush; that link is how erasing,
 * matching and aligning recognise a carpet later. Drawing places a centre piece without looking
 * around. alignTile then builds a mask of the neighbours holding the same brush's carpet, looks up
 * the piece in the table and changes the item's id, so it has to run after the painting.
 */
#include "editing/carpet_brush.h"

#include "editing/item_brushes.h"
#include "editing/material_items.h"
#include "editing/neighbour_mask.h"
#include "model/base_map.h"
#include "model/item_type.h"
#include "model/tile.h"
#include "model/xml_helpers.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint8_t C = CarpetBrush::center;
using namespace BorderEdgeName;

// The carpet piece of each neighbour mask. It follows no simple rule; it is
// kept as the carpets of existing maps were laid.
constexpr std::array<uint8_t, 256> alignments = {
    C, C, C, CNW, CNE, N, CNE, N, C, W, CNW, CNW, C, C, CNW, CNW,
    C, CNE, CNE, CNE, CNE, CNE, CNE, CNE, C, N, N, N, N, N, N, N,
    CSW, W, CSW, CNE, CNE, CNW, CNE, N, CSW, CSW, CNW, CNW, CSW, C, CNW, CNW,
    C, C, CNE, CNE, C, CNE, CNE, CNE, CSW, C, C, C, C, C, C, N,
    CSW, CNW, C, CNW, CNE, N, CNE, N, CSW, W, W, CNW, CSW, CNW, CNW, N,
    CSE, CSE, E, E, CSE, CSE, E, E, S, S, C, C, S, S, C, N,
    CSW, CSW, CSW, W, CSW, C, C, W, CSW, CSW, W, W, CSW, CSW, W, W,
    CSE, CSE, E, C, CSE, CSE, E, E, S, S, C, C, S, S, C, DNW,
    CSE, CNW, CSE, CNW, E, N, CNE, N, S, CNW, CNW, CNW, E, N, CNW, CNW,
    S, CSE, CNE, CNE, E, E, CNE, CNE, S, S, N, N, E, N, N, N,
    S, C, S, W, C, C, CNE, N, CSW, W, CNW, CNW, CSW, W, CNW, CNW,
    CSE, CSE, CNE, CNE, E, E, CNE, CNE, S, S, N, N, S, C, C, N,
    CSE, CSE, E, C, CSE, CSE, E, E, CSW, CSW, W, W, CSW, CSW, W, W,
    CSE, CSE, E, E, CSE, CSE, E, E, S, S, C, C, S, S, C, DNE,
    S, S, C, W, S, C, E, C, CSW, CSW, W, W, CSW, CSW, W, W,
    CSE, CSE, E, E, CSE, CSE, E, E, S, S, C, DSW, S, S, DSE, C,
};

} // namespace

// Malformed elements are warned about and passed over, but an item that cannot be claimed ends the
// load. What was read before it stays in the brush.
bool CarpetBrush::load(xmlNode* element, std::vector<std::string>& warnings)
{
    readLookId(element);
    for (xmlNode* child = element->children; child; child = child->next) {
        if (isXmlElement(child, "carpet") && !loadCarpet(child, warnings)) {
            return false;
        }
    }
    return true;
}

// The id is narrowed to 16 bits only after claimableItemType has accepted it. On refusal neither
// the links nor the item type are touched.
bool CarpetBrush::claim(int id, std::vector<std::string>& warnings)
{
    ItemType* type = claimableItemType(id, this, warnings);
    if (!type) {
        return false;
    }
    ItemBrushRoles& roles = itemBrushes().rolesOf(static_cast<uint16_t>(id));
    roles.owner = this;
    roles.carpet = this;
    type->isCarpet = true;
    return true;
}

bool CarpetBrush::loadCarpet(xmlNode* element, std::vector<std::string>& warnings)
{
    std::string align;
    if (!readXmlString(element, "align", align)) {
        warnings.push_back("Could not read alignment tag of carpet node\n");
        return true;
    }
    const uint32_t alignment = align == "center" ? center : parseBorderEdge(align);
    if (alignment == BorderEdge::none) {
        warnings.push_back("Invalid alignment of carpet node\n");
        return true;
    }
    // Taken by reference, so several elements of one alignment collect their items in the same
    // node.
    OwnChanceNode& node = nodes[alignment];
    bool hasItemChild = false;
    for (xmlNode* child = element->children; child; child = child->next) {
        if (!isXmlElement(child, "item")) {
            continue;
        }
        // Set before the item is checked: an element whose items all turn out unusable does not
        // fall back to its own "id" attribute.
        hasItemChild = true;
        int id = 0;
        int chance = 0;
        if (!readXmlInteger(child, "id", id)) {
            warnings.push_back("Could not read id tag of item node\n");
            continue;
        }
        if (!xmlHasProp(child, xmlText("chance"))) {
            warnings.push_back("Could not read chance tag of item node\n");
            continue;
        }
        if (!readChance(child, "carpet item", chance, warnings)) {
            continue;
        }
        // Claiming comes after both attributes are read, so an item skipped for a bad id or chance
        // is not linked to this brush.
        if (!claim(id, warnings)) {
            return false;
        }
        node.add(static_cast<uint16_t>(id), chance);
    }
    if (hasItemChild) {
        return true;
    }
    int id = 0;
    if (!readXmlInteger(element, "id", id)) {
        warnings.push_back("Could not read id tag of carpet node\n");
        return true;
    }
    if (!claim(id, warnings)) {
        return false;
    }
    // The single item of the element: the node's total is set, not added to.
    node.total = 1;
    node.items.push_back({1, static_cast<uint16_t>(id)});
    return true;
}

// Falls back step by step: the alignment's own node, then the centre, then the edges from north
// upwards. A brush that defines just a centre piece therefore shows it for every alignment.
// Answers 0 when nothing is found, which the callers take as no item.
uint16_t CarpetBrush::pickItem(uint32_t alignment) const
{
    // The bounds check comes first because the alignment indexes the node array directly.
    if (alignment < nodeCount && nodes[alignment].total > 0) {
        return nodes[alignment].pick();
    }
    if (alignment != center && nodes[center].total > 0) {
        if (const uint16_t id = nodes[center].pick(); id != 0) {
            return id;
        }
    }
    for (uint32_t edge = BorderEdge::north; edge < BorderEdge::count; ++edge) {
        if (const uint16_t id = nodes[edge].pick(); id != 0) {
            return id;
        }
    }
    return 0;
}

void CarpetBrush::draw(BaseMap& map, Tile& tile, const DrawArguments&)
{
    // Removing this brush's old carpet first keeps repeated strokes from stacking pieces. If no
    // item can be picked, the tile is left without it.
    erase(map, tile);
    if (const uint16_t id = pickItem(center); id != 0) {
        addNewItem(tile, id);
    }
}

void CarpetBrush::erase(BaseMap&, Tile& tile)
{
    // Carpets of other brushes on the same tile stay.
    tile.deleteItemsWhere([this](const Item& item) { return item.isCarpet() && carpetBrushOf(item) == this; });
}

bool CarpetBrush::hasMatchingCarpetAt(const BaseMap& map, int32_t x, int32_t y, int32_t z, const CarpetBrush& brush)
{
    const Tile* tile = map.getTileAt(x, y, z);
    // Which piece lies there does not matter, just that it belongs to the brush. A position
    // without a tile counts as no match.
    return tile && std::any_of(tile->items.begin(), tile->items.end(),
                               [&brush](const Item* item) { return carpetBrushOf(*item) == &brush; });
}

uint32_t CarpetBrush::alignmentOfMask(uint32_t mask)
{
    // The table has sixteen entries a row, so mask 82 is row 5, column 2, counted from 0, and
    // gives E. The masking keeps the index within the 256 entries.
    return alignments[mask & 0xFF];
}

void CarpetBrush::alignTile(Tile& tile, const BaseMap& map)
{
    if (!tile.hasCarpet()) {
        return;
    }
    // Each item is aligned against its own brush, so two different carpets on one tile get
    // separate masks and do not influence each other.
    for (Item* item : tile.items) {
        const CarpetBrush* brush = carpetBrushOf(*item);
        if (!brush) {
            continue;
        }
        const uint32_t mask = neighbourMask(tile.getPosition(), [&](const Position& neighbour) {
            return hasMatchingCarpetAt(map, neighbour.x, neighbour.y, neighbour.z, *brush);
        });
        if (const uint16_t id = brush->pickItem(alignmentOfMask(mask)); id != 0) {
            // Changing the id in place keeps the item's position in the tile's stack; with no
            // piece to offer, the old one remains.
            item->setId(id);
        }
    }
}

bool CarpetBrush::joinsTile(const Tile& tile) const
{
    // True for a carpet of any brush, not just this one, in keeping with alignTile, which handles
    // them all.
    return tile.hasCarpet();
}
