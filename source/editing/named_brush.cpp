/*
 * Reads a brush's look id from its XML element; when neither read succeeds, the id keeps its
 * earlier value, initially 0.
 */
#include "editing/named_brush.h"

#include "model/item_type_table.h"
#include "model/xml_helpers.h"

void NamedBrush::readLookId(xmlNode* element)
{
    int value = 0;
    if (readXmlInteger(element, "lookid", value)) {
        lookId_ = static_cast<uint16_t>(value);
    }
    if (readXmlInteger(element, "server_lookid", value)) {
        lookId_ = itemTypes().getItemType(static_cast<uint16_t>(value)).clientId;
    }
}
