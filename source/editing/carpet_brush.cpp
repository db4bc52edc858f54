#include "editing/carpet_brush.h"

#include "editing/material_items.h"
#include "model/base_map.h"
#include "model/item_type.h"
#include "model/tile.h"
#include "model/xml_helpers.h"

#include <algorithm>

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

bool CarpetBrush::claim(int id, std::vector<std::string>& warnings)
{
    ItemType* type = claimableItemType(id, this, warnings);
    if (!type) {
        return false;
    }
    type->brush = this;
    type->carpetBrush = this;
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
    OwnChanceNode& node = nodes[alignment];
    bool hasItemChild = false;
    for (xmlNode* child = element->children; child; child = child->next) {
        if (!isXmlElement(child, "item")) {
            continue;
        }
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

uint16_t CarpetBrush::pickItem(uint32_t alignment) const
{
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
    erase(map, tile);
    if (const uint16_t id = pickItem(center); id != 0) {
        addNewItem(tile, id);
    }
}

void CarpetBrush::erase(BaseMap&, Tile& tile)
{
    tile.deleteItemsWhere([this](const Item& item) { return item.isCarpet() && item.getCarpetBrush() == this; });
}

bool CarpetBrush::hasMatchingCarpetAt(const BaseMap& map, int32_t x, int32_t y, int32_t z, const CarpetBrush& brush)
{
    const Tile* tile = map.getTileAt(x, y, z);
    return tile && std::any_of(tile->items.begin(), tile->items.end(),
                               [&brush](const Item* item) { return item->getCarpetBrush() == &brush; });
}
