/*
 * Turns the XML of a specific block into a SpecificCase. readSpecificCase walks the blocks in
 * document order and hands their children to readCondition or readAction; both fill one shared
 * case, which ensureCase makes at the first entry that can be used. Entries with missing
 * attributes are passed over silently, an unknown border id adds a warning, and only a replacement
 * item without a type stops the reading.
 */
#include "editing/border_rule_case.h"

#include "editing/border_edge.h"
#include "editing/border_set.h"
#include "editing/brush_registry.h"
#include "editing/material_items.h"
#include "model/item_type.h"
#include "model/xml_helpers.h"

namespace {

// Call this only once an entry's attributes and ids have been checked, since the existence of a
// case means that something was read.
SpecificCase& ensureCase(std::unique_ptr<SpecificCase>& result)
{
    if (!result) {
        result = std::make_unique<SpecificCase>();
    }
    return *result;
}

// The registered border of the element's "id"; a warning when there is none.
const BorderSet* findCaseBorder(int id, std::vector<std::string>& warnings)
{
    const BorderSet* border = brushRegistry().getBorder(static_cast<uint32_t>(id));
    if (!border) {
        warnings.push_back("Unknown border id in specific case match block " + std::to_string(id));
    }
    return border;
}

// The replacement of an action: it must have an item type, and it becomes a
// border item so that the border pass treats it as one of its own.
bool markReplacement(int id, std::vector<std::string>& warnings)
{
    ItemType* type = findMaterialItemType(id);
    if (!type) {
        warnings.push_back("Unknown replacement item id " + std::to_string(id) + " in specific case action block");
        return false;
    }
    type->isBorder = true;
    return true;
}

void readCondition(xmlNode* condition, std::vector<std::string>& warnings, std::unique_ptr<SpecificCase>& result)
{
    int id = 0;
    int group = 0;
    std::string edge;
    if (isXmlElement(condition, "match_border")) {
        if (!readXmlInteger(condition, "id", id) || !readXmlString(condition, "edge", edge)) {
            return;
        }
        if (const BorderSet* border = findCaseBorder(id, warnings)) {
            // An edge name that parseBorderEdge does not know becomes 0, and getItem(0) gives 0,
            // so the condition still adds an entry.
            ensureCase(result).matchList.push_back(static_cast<uint16_t>(border->getItem(parseBorderEdge(edge))));
        }
    } else if (isXmlElement(condition, "match_group")) {
        if (!readXmlInteger(condition, "group", group) || !readXmlString(condition, "edge", edge)) {
            return;
        }
        // Group 5 with edge "n" sets matchGroup to 5 and matchGroupEdge to 1, and also puts 5 in
        // matchList to keep one entry per condition.
        SpecificCase& specific = ensureCase(result);
        specific.matchGroup = static_cast<uint32_t>(group);
        specific.matchGroupEdge = parseBorderEdge(edge);
        specific.matchList.push_back(static_cast<uint16_t>(group));
    } else if (isXmlElement(condition, "match_item")) {
        if (!readXmlInteger(condition, "id", id)) {
            return;
        }
        SpecificCase& specific = ensureCase(result);
        specific.matchList.push_back(static_cast<uint16_t>(id));
        // Order matters: match_item after match_group leaves matchGroup at 0, while the reverse
        // order keeps the group.
        specific.matchGroup = 0;
    }
}

// False stops the whole reading; missing attributes or an unknown border give true, so that the
// next action is still read.
bool readAction(xmlNode* action, std::vector<std::string>& warnings, std::unique_ptr<SpecificCase>& result)
{
    int id = 0;
    int with = 0;
    std::string edge;
    if (isXmlElement(action, "replace_border")) {
        if (!readXmlInteger(action, "id", id) || !readXmlString(action, "edge", edge) ||
            !readXmlInteger(action, "with", with)) {
            return true;
        }
        const BorderSet* border = findCaseBorder(id, warnings);
        if (!border) {
            return true;
        }
        // Checked before ensureCase, so a bad replacement makes no case, and after the border, so
        // an unknown border leaves the replacement's type unmarked.
        if (!markReplacement(with, warnings)) {
            return false;
        }
        SpecificCase& specific = ensureCase(result);
        specific.replaceItem = static_cast<uint16_t>(border->getItem(parseBorderEdge(edge)));
        specific.replacement = static_cast<uint16_t>(with);
    } else if (isXmlElement(action, "replace_item")) {
        if (!readXmlInteger(action, "id", id) || !readXmlInteger(action, "with", with)) {
            return true;
        }
        if (!markReplacement(with, warnings)) {
            return false;
        }
        // A case holds a single replacement: a later replace_item or replace_border overwrites the
        // pair.
        SpecificCase& specific = ensureCase(result);
        specific.replaceItem = static_cast<uint16_t>(id);
        specific.replacement = static_cast<uint16_t>(with);
    } else if (isXmlElement(action, "delete_borders")) {
        ensureCase(result).deleteBorders = true;
    }
    return true;
}

} // namespace

bool readSpecificCase(xmlNode* element, std::vector<std::string>& warnings, std::unique_ptr<SpecificCase>& result)
{
    for (xmlNode* block = element->children; block; block = block->next) {
        if (isXmlElement(block, "conditions")) {
            for (xmlNode* condition = block->children; condition; condition = condition->next) {
                readCondition(condition, warnings, result);
            }
        } else if (isXmlElement(block, "actions")) {
            for (xmlNode* action = block->children; action; action = action->next) {
                if (!readAction(action, warnings, result)) {
                    // What was read before stays in result, so the caller must go by the return
                    // value, not by whether a case exists.
                    return false;
                }
            }
        }
    }
    return true;
}
