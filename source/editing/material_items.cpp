/*
 * Checks shared by the loaders of materials elements: each refuses a bad value through its result,
 * and two of them also add a warning for the user.
 */
#include "editing/material_items.h"

#include "editing/item_brushes.h"
#include "model/item_type.h"
#include "model/item_type_table.h"
#include "model/xml_helpers.h"

#include <cstdint>

ItemType* findMaterialItemType(int id)
{
    if (id < 0 || id > UINT16_MAX) {
        return nullptr;
    }
    return itemTypes().findItemType(static_cast<uint16_t>(id));
}

bool readChance(xmlNode* element, const std::string& elementName, int& chance, std::vector<std::string>& warnings)
{
    // Starts from the caller's value so that an absent attribute keeps it. Zero is accepted, and
    // chance is not touched on refusal.
    int value = chance;
    readXmlInteger(element, "chance", value);
    if (value < 0) {
        warnings.push_back("Negative chance " + std::to_string(value) + " of " + elementName + " node.");
        return false;
    }
    chance = value;
    return true;
}

ItemType* claimableItemType(int id, const Brush* claimant, std::vector<std::string>& warnings)
{
    ItemType* type = findMaterialItemType(id);
    if (!type) {
        warnings.push_back("There is no itemtype with id " + std::to_string(id));
        return nullptr;
    }
    // The cast loses nothing, since a type was found only for an id within range. Ownership is
    // only checked here; recording the claim is left to the caller.
    const Brush* owner = itemBrushRolesOf(static_cast<uint16_t>(id)).owner;
    if (owner && owner != claimant) {
        warnings.push_back("Itemtype id " + std::to_string(id) + " already has a brush");
        return nullptr;
    }
    return type;
}
