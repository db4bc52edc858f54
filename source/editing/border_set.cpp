/*
 * Fills a border's item table from XML and marks the item types it names as borders. For a border
 * inside a ground brush it also ties each item to that brush and clears its item group. Item types
 * are shared between sets, so alignment and border group keep the first nonzero value given, and
 * the optional mark, once set, stays.
 */
#include "editing/border_set.h"

#include "editing/ground_brush.h"
#include "editing/item_brushes.h"
#include "editing/material_items.h"
#include "model/item_type.h"
#include "model/item_type_table.h"
#include "model/xml_helpers.h"

namespace {

// A border written inside a ground brush: its items stand for the ground
// equivalent and belong to the brush instead of being grounds themselves.
void markGroundBorderItem(uint16_t id, ItemType& type, uint16_t groundEquivalent, GroundBrush& groundBrush)
{
    type.groundEquivalent = groundEquivalent;
    type.group = ItemGroup::None;
    ItemBrushRoles& roles = itemBrushes().rolesOf(id);
    roles.owner = &groundBrush;
    roles.ground = &groundBrush;
    if (ItemType* equivalent = itemTypes().findItemType(groundEquivalent)) {
        equivalent->isGroundEquivalent = true;
    }
}

} // namespace

// Does not set id, which must be in place beforehand for the warnings to name the border.
bool BorderSet::load(std::vector<std::string>& warnings, uint16_t groundEquivalent, xmlNode* element,
                     GroundBrush* groundBrush)
{
    ground = groundBrush != nullptr;
    std::string text;
    const bool optional = readXmlString(element, "type", text) && text == "optional";
    int value = 0;
    if (readXmlInteger(element, "group", value)) {
        group = static_cast<uint16_t>(value);
    }
    for (xmlNode* child = element->children; child; child = child->next) {
        int itemId = 0;
        std::string edgeName;
        if (child->type != XML_ELEMENT_NODE || !readXmlInteger(child, "item", itemId) ||
            !readXmlString(child, "edge", edgeName)) {
            continue;
        }
        ItemType* type = findMaterialItemType(itemId);
        if (!type) {
            warnings.push_back("Invalid item ID " + std::to_string(itemId) + " for border " + std::to_string(id));
            continue;
        }
        if (groundBrush) {
            markGroundBorderItem(static_cast<uint16_t>(itemId), *type, groundEquivalent, *groundBrush);
        }
        type->alwaysOnTop = true;
        type->isBorder = true;
        type->isOptionalBorder = type->isOptionalBorder || optional;
        if (group != 0 && type->borderGroup == 0) {
            type->borderGroup = group;
        }
        // An unknown edge name fills no slot, though the item has already been marked as a border
        // by then.
        if (const uint32_t edge = parseBorderEdge(edgeName); edge != BorderEdge::none) {
            // An item listed for "n" and then for "e" fills slots 1 and 2 but keeps alignment 1. A
            // second item for the same edge replaces the first in its slot.
            items[edge] = static_cast<uint32_t>(itemId);
            if (type->borderAlignment == 0) {
                type->borderAlignment = static_cast<int>(edge);
            }
        }
    }
    return true;
}
