#pragma once
// One object on a tile: its server item id, a 16-bit subtype (a count,
// charges or a fluid kind, by its item type) and a selection mark, plus the
// optional attribute map. Almost everything an item knows about itself comes
// from its ItemType, looked up by id on each query.
#include "model/block_pool.h"
#include "model/item_attributes.h"

#include <cstdint>
#include <memory>
#include <string>

class ItemType;
class ItemTypeTable;
typedef struct _xmlNode xmlNode;

class Item : public ItemAttributes, public PooledObject {
public:
    // Asks the factory for the item type's own default subtype.
    static constexpr uint16_t DEFAULT_SUBTYPE = 0xFFFF;

    // A plain item: subtype 1, or the given one when the type has a subtype.
    Item(uint16_t id, uint16_t subtype);
    // The same, with the type the item has in the caller's item table.
    Item(uint16_t id, uint16_t subtype, const ItemType& type);
    ~Item() override;

    // The factory: none for id 0; a Depot, Container, Teleport or Door when
    // the type's kind asks for one; else a plain item.
    static std::unique_ptr<Item> create(uint16_t id, uint16_t subtype = DEFAULT_SUBTYPE);
    // The same, by the types of the given table rather than the process's.
    static std::unique_ptr<Item> create(const ItemTypeTable& table, uint16_t id, uint16_t subtype = DEFAULT_SUBTYPE);
    // From an element with "id", "count" and "subtype" (which wins over count).
    static std::unique_ptr<Item> createFromXml(xmlNode* element);

    // A deep copy made by the factory for the current id, so its class follows
    // the current item type; a subclass field is copied only into a clone of
    // the same class.
    virtual std::unique_ptr<Item> clone() const;

    virtual double getWeight() const;
    double getWeightMinOne() const;

    uint16_t getId() const { return id; }
    // Plain stores: the class does not change with the id.
    void setId(uint16_t newId) { id = newId; }
    void setSubtype(uint16_t newSubtype) { subtype = newSubtype; }
    // The stored subtype, whatever the type says of it.
    uint16_t getStoredSubtype() const { return subtype; }
    // The subtype when the type has one, else 0.
    uint16_t getSubtype() const;
    // The subtype when it counts (stackable or charged types), else 1.
    uint16_t getCount() const;
    bool hasSubtype() const;

    bool isSelected() const { return selected; }
    void select() { selected = true; }
    void deselect() { selected = false; }

    void setActionId(uint16_t actionId);
    void setUniqueId(uint16_t uniqueId);
    uint16_t getActionId() const;
    uint16_t getUniqueId() const;
    void setText(std::string text);
    void setDescription(std::string description);
    std::string getText() const;
    std::string getDescription() const;

    // The item's type record (the shared default one for an unknown id).
    const ItemType& getItemType() const;

    uint16_t getClientId() const;
    std::string getName() const;
    uint16_t getVolume() const;
    uint16_t getMaxTextLength() const;
    bool isReadable() const;
    bool isWriteable() const;
    bool canHoldText() const;
    bool isDistanceReadable() const;
    bool isBlocking() const;
    bool isPickupable() const;
    bool isStackable() const;
    bool isAlwaysOnTop() const;
    int32_t getTopOrder() const;
    bool hasClientCharges() const;
    bool hasExtraCharges() const;
    bool hasCharges() const;
    bool isGround() const;
    bool isFluidContainer() const;
    bool isSplash() const;
    bool isRotatable() const;
    // Turns the id into the type's rotate-to id when rotatable.
    void rotate();
    bool isMetaItem() const;
    bool isBorder() const;
    bool isOptionalBorder() const;
    int32_t getBorderAlignment() const;
    int32_t getBorderGroup() const;
    uint16_t getGroundEquivalent() const;
    bool isGroundEquivalent() const;
    bool isWall() const;
    int32_t getWallAlignment() const;
    bool isBrushDoor() const;
    bool isOpenDoor() const;
    bool isTable() const;
    bool isCarpet() const;
    uint8_t getMinimapColour() const;
    // Property codes: 0 blocks, 2 blocks missiles, 3 blocks paths, 5 vertical,
    // 6 horizontal, 7 moveable without unique id, 8 immovable or unique.
    bool hasProperty(int code) const;

protected:
    // Copies the selection mark and the attribute map into a clone.
    void copyItemFieldsTo(Item& target) const;

private:
    uint16_t id;
    uint16_t subtype;
    bool selected = false;
};
