/*
 * Finds the brushes whose name contains the typed text, in two searches that complement each
 * other: one over the registry's brushes without the raw ones, one over the item ids for their raw
 * brushes. Both expect text that has been through normaliseFindText, because here only the brush
 * names are put in lower case. Text that is too short gives an empty result.
 */
#include "gui/core/find_dialog_matches.h"

#include "editing/brush_registry.h"
#include "editing/raw_brush.h"
#include "model/item_type_table.h"
#include "model/text_helpers.h"

namespace {

constexpr std::size_t shortestSearchText = 2;

bool nameHolds(const Brush& brush, const std::string& normalised)
{
    return toLowerCopy(brush.getName()).find(normalised) != std::string::npos;
}

} // namespace

std::string normaliseFindText(const std::string& text)
{
    return toLowerCopy(text);
}

bool isSearchableFindText(const std::string& normalised)
{
    // Counts bytes: "a" is refused and "ax" is searched for.
    return normalised.size() >= shortestSearchText;
}

std::vector<Brush*> matchingBrushes(const BrushRegistry& registry, const std::string& normalised)
{
    std::vector<Brush*> found;
    if (!isSearchableFindText(normalised)) {
        return found;
    }
    for (const auto& [name, brush] : registry.brushes()) {
        // Raw brushes are left to matchingItemBrushes, so that a brush does not turn up in both
        // searches.
        if (!dynamic_cast<const RAWBrush*>(brush) && nameHolds(*brush, normalised)) {
            found.push_back(brush);
        }
    }
    return found;
}

std::vector<Brush*> matchingItemBrushes(const BrushRegistry& registry, const std::string& normalised,
                                        const ItemTypeFilter& filter)
{
    std::vector<Brush*> found;
    if (!isSearchableFindText(normalised)) {
        return found;
    }
    const ItemTypeTable& table = itemTypes();
    // Counted in 32 bits, so that the highest possible id ends the walk.
    for (uint32_t id = 1; id <= table.maxItemId; ++id) {
        const ItemType& type = table.getItemType(static_cast<uint16_t>(id));
        const ItemBrushRoles* roles = registry.itemBrushes().find(static_cast<uint16_t>(id));
        // The order matters: roles is tested before its raw brush is read, and the filter is
        // called only if there is one. Without a filter every type that has a raw brush is
        // considered.
        if (type.id == 0 || !roles || !roles->raw || (filter && !filter(type))) {
            continue;
        }
        if (nameHolds(*roles->raw, normalised)) {
            // The walk goes up through the ids, so the result is in id order and not by name.
            found.push_back(roles->raw);
        }
    }
    return found;
}

uint16_t itemIdOfBrush(const Brush* brush)
{
    const auto* raw = dynamic_cast<const RAWBrush*>(brush);
    // Gives 0 for a null pointer, for a brush that is not raw and for a raw brush without an item
    // type, so callers can treat 0 as no item.
    return raw && raw->getItemType() ? raw->getItemType()->id : 0;
}
