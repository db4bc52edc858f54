// Reading items.xml into the item-type table.
#include "model/item_type_table.h"
#include "model/text_helpers.h"
#include "model/xml_helpers.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Server ids the editor keeps for itself; items.xml cannot change them.
constexpr int firstReservedId = 20001;
constexpr int lastReservedId = 20099;

// A failed read becomes nullopt rather than an empty string; applyProperty needs that difference
// to treat a key without a value.
std::optional<std::string> attributeText(xmlNode* node, const char* name)
{
    std::string text;
    return readXmlString(node, name, text) ? std::optional<std::string>(std::move(text)) : std::nullopt;
}

// Lets loadFromXml choose its own default of 0 and tell whether an id was read at all.
std::optional<int> attributeInteger(xmlNode* node, const char* name)
{
    int number = 0;
    return readXmlInteger(node, name, number) ? std::optional<int>(number) : std::nullopt;
}

// Only magicfield sets the group along with the kind. A value not listed here changes nothing.
void applyType(ItemType& type, const std::string& value)
{
    if (value == "magicfield") {
        type.group = ItemGroup::MagicField;
        type.kind = ItemKind::MagicField;
    } else if (value == "key") {
        type.kind = ItemKind::Key;
    } else if (value == "depot") {
        type.kind = ItemKind::Depot;
    } else if (value == "teleport") {
        type.kind = ItemKind::Teleport;
    } else if (value == "bed") {
        type.kind = ItemKind::Bed;
    } else if (value == "door") {
        type.kind = ItemKind::Door;
    }
}

// One property child: its "key" says which field its "value" sets.
void applyProperty(ItemType& type, const std::string& key, const std::optional<std::string>& value)
{
    // Handled before the check for a missing value, because the key alone makes the text readable.
    // Writing also needs a value attribute, and a permission the type already has is kept.
    if (key == "writeable") {
        type.canReadText = true;
        type.canWriteText = type.canWriteText || value.has_value();
        return;
    }
    if (!value) {
        return;
    }
    // Only the presence of a value counts; the id it names is not stored.
    if (key == "decayTo") {
        type.decays = true;
        return;
    }
    const int number = stringToInt(*value);
    if (key == "type") {
        applyType(type, *value);
    } else if (key == "name") {
        type.name = *value;
    } else if (key == "description") {
        type.description = *value;
    } else if (key == "weight") {
        // The file gives hundredths: 1250 becomes 12.5. Dividing by the integer 100 would drop the
        // fraction.
        type.weight = static_cast<float>(number / 100.0);
    } else if (key == "armor") {
        type.armor = number;
    } else if (key == "defense") {
        type.defense = number;
    } else if (key == "attack") {
        type.attack = number;
    } else if (key == "rotateTo") {
        type.rotateTo = static_cast<uint16_t>(number);
    } else if (key == "containerSize") {
        type.volume = static_cast<uint16_t>(number);
    } else if (key == "maxTextLen") {
        type.maxTextLen = static_cast<uint16_t>(number);
    } else if (key == "charges") {
        type.charges = number;
        type.extraCharges = true;
    }
}

} // namespace

// Ids that are skipped are no error, so every path answers true. For a range, the same element is
// read again for each id.
bool ItemTypeTable::loadItemFromXml(xmlNode* element, uint16_t id)
{
    // A range may span the reserved ids: 20000 to 20100 changes only its two ends.
    if (id >= firstReservedId && id <= lastReservedId) {
        return true;
    }
    ItemType* type = findItemType(id);
    if (!type) {
        return true;
    }
    if (std::optional<std::string> name = attributeText(element, "name")) {
        type->name = *name;
    }
    if (std::optional<std::string> suffix = attributeText(element, "editorsuffix")) {
        type->editorSuffix = *suffix;
    }
    // Children apply in document order after the attributes, so a "name" property replaces the
    // name attribute, and the later of two equal number keys wins.
    for (xmlNode* child = element->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) {
            continue;
        }
        if (std::optional<std::string> key = attributeText(child, "key")) {
            applyProperty(*type, *key, attributeText(child, "value"));
        }
    }
    return true;
}

bool ItemTypeTable::loadFromXml(const std::string& fileName, std::string& error)
{
    std::string problem;
    // The nodes walked below belong to this document, so it must outlive the loop.
    const XmlDocument document = readXmlFile(fileName, problem);
    if (!document) {
        error = "Could not load items.xml (Syntax error?): " + problem;
        return false;
    }
    xmlNode* root = xmlDocGetRootElement(document.get());
    if (!isXmlElement(root, "items")) {
        error = "items.xml, invalid root node.";
        return false;
    }
    for (xmlNode* entry = root->children; entry; entry = entry->next) {
        if (!isXmlElement(entry, "item")) {
            continue;
        }
        // 0 stands for a missing bound. An id overrides both bounds; without one, fromid and toid
        // are both needed.
        int first = attributeInteger(entry, "fromid").value_or(0);
        int last = attributeInteger(entry, "toid").value_or(0);
        if (std::optional<int> id = attributeInteger(entry, "id")) {
            first = last = *id;
        }
        // Stops the whole load; types changed by earlier entries stay changed.
        if (first == 0 || last == 0) {
            error = "Could not read item id from item node.";
            return false;
        }
        // Ids outside the table have no type to refine, so a range is cut to
        // the table before it is walked: a huge range costs nothing.
        const int lowest = std::max(first, 0);
        // With 30000 types, 100 to 50000 ends at 29999; an empty table gives -1 and no pass. The
        // 0xFFFF bound keeps the cast to uint16_t from wrapping.
        const int highest = std::min({last, static_cast<int>(size()) - 1, 0xFFFF});
        for (int id = lowest; id <= highest; ++id) {
            loadItemFromXml(entry, static_cast<uint16_t>(id));
        }
    }
    return true;
}
