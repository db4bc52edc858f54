/*
 * Creates items and answers questions about them. The factory picks the class from the kind in the
 * item type table, and most queries look the type up again by the item's id, so their answers
 * change when the id does. Action id, unique id, text and description are kept as attributes under
 * the string keys below. Cloning goes through the factory too and then copies the selection and
 * the attributes.
 */
#include "model/item.h"

#include "model/container.h"
#include "model/depot.h"
#include "model/door.h"
#include "model/item_type_table.h"
#include "model/teleport.h"
#include "model/xml_helpers.h"

#include <algorithm>
#include <typeinfo>

namespace {

const char* const actionIdKey = "aid";
const char* const uniqueIdKey = "uid";
const char* const textKey = "text";
const char* const descriptionKey = "desc";

// The subtype a new item of the type gets when the caller leaves it open.
uint16_t defaultSubtypeOf(const ItemType& type)
{
    // The order matters when a type fits several cases: a fluid container starts at 0 even when it
    // has charges. A plain type with 5 charges starts at 5.
    if (type.isFluidContainer()) {
        return 0;
    }
    if (type.isSplash()) {
        return 1;
    }
    if (type.charges > 0) {
        return static_cast<uint16_t>(type.charges);
    }
    return 1;
}

bool isPlainItem(const Item& item)
{
    // typeid compares the exact class, so a Door or Container answers false, where a cast to Item
    // would accept them.
    return typeid(item) == typeid(Item);
}

} // namespace

Item::Item(uint16_t id, uint16_t subtype) : Item(id, subtype, itemTypes().getItemType(id)) {}

// Takes the type from the caller to spare a second lookup. A type without subtypes stores 1,
// whatever was passed.
Item::Item(uint16_t id, uint16_t subtype, const ItemType& type)
    : id(id), subtype(type.hasSubtype() ? subtype : 1)
{
}

Item::~Item() = default;

std::unique_ptr<Item> Item::create(uint16_t id, uint16_t subtype)
{
    return create(itemTypes(), id, subtype);
}

std::unique_ptr<Item> Item::create(const ItemTypeTable& table, uint16_t id, uint16_t subtype)
{
    // Id 0 means no item, so callers must be ready for null.
    if (id == 0) {
        return nullptr;
    }
    const ItemType& type = table.getItemType(id);
    // An id the table does not know still gives a plain item that keeps the id.
    if (!table.typeExists(id)) {
        return std::make_unique<Item>(id, subtype, type);
    }
    // The classes made here are not given the subtype, so a caller's value is dropped for these
    // kinds.
    switch (type.kind) {
    case ItemKind::Depot:
        return std::make_unique<Depot>(id, type);
    case ItemKind::Container:
        return std::make_unique<Container>(id, type);
    case ItemKind::Teleport:
        return std::make_unique<Teleport>(id, type);
    case ItemKind::Door:
        return std::make_unique<Door>(id, type);
    default:
        break;
    }
    // The marker has to be replaced before construction, because the constructor would store it as
    // a real count.
    if (subtype == DEFAULT_SUBTYPE) {
        subtype = defaultSubtypeOf(type);
    }
    return std::make_unique<Item>(id, subtype, type);
}

std::unique_ptr<Item> Item::createFromXml(xmlNode* element)
{
    int id = 0;
    int subtype = 1;
    readXmlInteger(element, "id", id);
    readXmlInteger(element, "count", subtype);
    // Read after count into the same variable, so subtype wins when an element has both.
    readXmlInteger(element, "subtype", subtype);
    return create(static_cast<uint16_t>(id), static_cast<uint16_t>(subtype));
}

std::unique_ptr<Item> Item::clone() const
{
    // The class of the copy follows from the current id and not from the class of this object.
    std::unique_ptr<Item> copy = create(id, subtype);
    // An item whose id was set to 0 has no type to ask; it stays plain. A
    // stored 0xFFFF is a count (a charge count read from a map), which the
    // factory would take for a request of the type's default.
    if (!copy || (subtype == DEFAULT_SUBTYPE && isPlainItem(*copy))) {
        copy = std::make_unique<Item>(id, subtype);
    }
    copyItemFieldsTo(*copy);
    return copy;
}

void Item::copyItemFieldsTo(Item& target) const
{
    // The id and subtype are not copied here; the target keeps those it was built with.
    target.selected = selected;
    target.copyAttributesFrom(*this);
}

double Item::getWeight() const
{
    const ItemType& type = getItemType();
    // The type's weight is for one piece: 10 pieces of weight 0.5 weigh 5, and a stack with
    // subtype 0 weighs nothing.
    return type.stackable ? type.weight * subtype : type.weight;
}

double Item::getWeightMinOne() const
{
    const ItemType& type = getItemType();
    // A stack with subtype 0 weighs as much as one piece, so only this differs from getWeight.
    return type.stackable ? type.weight * std::max<int>(subtype, 1) : type.weight;
}

uint16_t Item::getSubtype() const
{
    // The constructor stores 1 for a type without subtypes, but callers are told 0.
    return hasSubtype() ? subtype : 0;
}

uint16_t Item::getCount() const
{
    const ItemType& type = getItemType();
    // The subtype is an amount only for these types. For others, such as a fluid container that
    // has none of these flags, it means something else, and the item counts as one.
    return type.stackable || type.extraCharges || type.clientCharges ? subtype : 1;
}

bool Item::hasSubtype() const
{
    return getItemType().hasSubtype();
}

void Item::setActionId(uint16_t actionId)
{
    setIntegerAttribute(actionIdKey, actionId);
}

void Item::setUniqueId(uint16_t uniqueId)
{
    setIntegerAttribute(uniqueIdKey, uniqueId);
}

// Most items carry no attribute map: they answer before a key is built.
uint16_t Item::getActionId() const
{
    if (!getAttributeMap()) {
        return 0;
    }
    // A missing key and a stored 0 read the same, so 0 means no action id.
    return static_cast<uint16_t>(getIntegerAttribute(actionIdKey).value_or(0));
}

uint16_t Item::getUniqueId() const
{
    if (!getAttributeMap()) {
        return 0;
    }
    return static_cast<uint16_t>(getIntegerAttribute(uniqueIdKey).value_or(0));
}

void Item::setText(std::string text)
{
    setStringAttribute(textKey, std::move(text));
}

void Item::setDescription(std::string description)
{
    setStringAttribute(descriptionKey, std::move(description));
}

std::string Item::getText() const
{
    const std::string* text = getStringAttribute(textKey);
    // An unset text and an empty one look the same to the caller.
    return text ? *text : std::string();
}

std::string Item::getDescription() const
{
    const std::string* description = getStringAttribute(descriptionKey);
    return description ? *description : std::string();
}

const ItemType& Item::getItemType() const
{
    // Looked up by the current id on each call; a reference taken before rotate still describes
    // the old id.
    return itemTypes().getItemType(id);
}

uint16_t Item::getClientId() const { return getItemType().clientId; }
std::string Item::getName() const { return getItemType().name; }
uint16_t Item::getVolume() const { return getItemType().volume; }
uint16_t Item::getMaxTextLength() const { return getItemType().maxTextLen; }
bool Item::isReadable() const { return getItemType().canReadText; }
bool Item::isWriteable() const { return getItemType().canWriteText; }
bool Item::canHoldText() const { return isReadable() || isWriteable(); }
bool Item::isDistanceReadable() const { return getItemType().allowDistRead; }
bool Item::isBlocking() const { return getItemType().unpassable; }
bool Item::isPickupable() const { return getItemType().pickupable; }
bool Item::isStackable() const { return getItemType().stackable; }
bool Item::isAlwaysOnTop() const { return getItemType().alwaysOnTop; }
int32_t Item::getTopOrder() const { return getItemType().topOrder; }
bool Item::hasClientCharges() const { return getItemType().clientCharges; }

bool Item::hasExtraCharges() const
{
    const ItemType& type = getItemType();
    // Client charges take precedence: a type with both flags answers false here, so an item never
    // has both kinds.
    return type.extraCharges && !type.clientCharges;
}

bool Item::hasCharges() const { return hasClientCharges() || hasExtraCharges(); }
bool Item::isGround() const { return getItemType().isGroundTile(); }
bool Item::isFluidContainer() const { return getItemType().isFluidContainer(); }
bool Item::isSplash() const { return getItemType().isSplash(); }

bool Item::isRotatable() const
{
    const ItemType& type = getItemType();
    // The flag alone is not enough: without a target, rotate would set the id to 0, which the
    // factory treats as no item.
    return type.rotatable && type.rotateTo != 0;
}

void Item::rotate()
{
    if (isRotatable()) {
        // Only the id changes. The subtype, the attributes and the class of the object stay, and
        // later queries answer for the new type.
        id = getItemType().rotateTo;
    }
}

bool Item::isMetaItem() const { return getItemType().isMetaItem; }
bool Item::isBorder() const { return getItemType().isBorder; }
bool Item::isOptionalBorder() const { return getItemType().isOptionalBorder; }
int32_t Item::getBorderAlignment() const { return getItemType().borderAlignment; }
int32_t Item::getBorderGroup() const { return static_cast<int32_t>(getItemType().borderGroup); }
uint16_t Item::getGroundEquivalent() const { return getItemType().groundEquivalent; }
bool Item::isGroundEquivalent() const { return getItemType().isGroundEquivalent; }
bool Item::isWall() const { return getItemType().isWall; }

int32_t Item::getWallAlignment() const
{
    const ItemType& type = getItemType();
    // Reads the same field as getBorderAlignment, so the value is passed on only for walls; others
    // get 0.
    return type.isWall ? type.borderAlignment : 0;
}

bool Item::isBrushDoor() const { return getItemType().isBrushDoor; }
bool Item::isOpenDoor() const { return getItemType().isOpenDoor; }
bool Item::isTable() const { return getItemType().isTable; }
bool Item::isCarpet() const { return getItemType().isCarpet; }
uint8_t Item::getMinimapColour() const { return getItemType().minimapColour; }

bool Item::hasProperty(int code) const
{
    const ItemType& type = getItemType();
    // Codes without a case, such as 1 and 4, answer false.
    switch (code) {
    case 0:
        return type.unpassable;
    case 2:
        return type.blockMissiles;
    case 3:
        return type.blockPathfinder;
    case 5:
        return type.isVertical;
    case 6:
        return type.isHorizontal;
    case 7:
        // A unique id makes an item count as fixed even when its type is moveable.
        return type.moveable && getUniqueId() == 0;
    case 8:
        // For an unpassable type this is the exact opposite of code 7: a moveable one answers
        // false here until it gets a unique id. For a passable type it is always false.
        return type.unpassable && (!type.moveable || getUniqueId() != 0);
    default:
        return false;
    }
}
