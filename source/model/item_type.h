#pragma once
// ItemType: what the editor knows about one server item id: its client
// sprite, its group and kind, its physical flags, its texts and the roles it
// plays for the brushes (which brushes use it, the editing layer keeps).
#include <cstdint>
#include <string>

class GameSprite;

// The group byte of an items.otb item node. Values without a name here are
// kept as read.
enum class ItemGroup : int {
    None = 0,
    Ground = 1,
    Container = 2,
    Charges = 6,
    Teleport = 7,
    MagicField = 8,
    // Pools on the floor; they always hold a fluid.
    Splash = 11,
    // Buckets, vials and the like; they may be empty.
    Fluid = 12,
    Door = 13,
    Deprecated = 14,
};

// Selects the Item subclass that the item factory makes.
enum class ItemKind : int {
    None = 0,
    Depot = 1,
    Container = 4,
    Door = 5,
    MagicField = 6,
    Teleport = 7,
    Bed = 8,
    Key = 9,
};

class ItemType {
public:
    ItemType() = default;
    ItemType(const ItemType&) = delete;
    ItemType& operator=(const ItemType&) = delete;

    bool isGroundTile() const { return group == ItemGroup::Ground; }
    bool isFluidContainer() const { return group == ItemGroup::Fluid; }
    bool isSplash() const { return group == ItemGroup::Splash; }
    bool isContainer() const { return kind == ItemKind::Container; }
    bool isDepot() const { return kind == ItemKind::Depot; }
    bool isDoor() const { return kind == ItemKind::Door; }
    bool isMagicField() const { return kind == ItemKind::MagicField; }
    bool isTeleport() const { return kind == ItemKind::Teleport; }
    bool isBed() const { return kind == ItemKind::Bed; }
    bool isKey() const { return kind == ItemKind::Key; }
    // Whether an item of the type keeps a subtype of its own (a count,
    // charges or a fluid kind).
    bool hasSubtype() const
    {
        return isSplash() || isFluidContainer() || clientCharges || extraCharges || stackable || charges > 0;
    }
    // The item filter of the dialog that adds items to a container.
    bool isPickupable() const { return pickupable; }

    // The sprite of clientId in the sprite store, none when it has none.
    GameSprite* sprite = nullptr;
    // That sprite's colour on the minimap, 0 without one.
    uint8_t minimapColour = 0;
    uint16_t id = 0;
    uint16_t clientId = 0;
    // An editor-only id of materials.xml, not a client item.
    bool isMetaItem = false;

    ItemGroup group = ItemGroup::None;
    ItemKind kind = ItemKind::None;

    // Container capacity.
    uint16_t volume = 0;
    uint16_t maxTextLen = 0;
    // The ground item that a border item stands for.
    uint16_t groundEquivalent = 0;
    uint32_t borderGroup = 0;
    bool isGroundEquivalent = false;

    std::string name;
    // Shown after the name in the editor.
    std::string editorSuffix;
    std::string description;

    float weight = 0.0f;
    int attack = 0;
    int defense = 0;
    int armor = 0;
    // The charge count that items.xml gives.
    int charges = 0;
    // The item's subtype is a charge count.
    bool clientCharges = false;
    // items.xml gave a charges value.
    bool extraCharges = false;

    bool isVertical = false;
    bool isHorizontal = false;
    bool isHangable = false;
    bool canReadText = false;
    bool canWriteText = false;
    bool allowDistRead = false;
    bool decays = false;
    bool stackable = false;
    bool moveable = true;
    bool alwaysOnTop = false;
    bool pickupable = false;
    bool rotatable = false;

    // The roles the item plays for the brushes.
    bool isBorder = false;
    bool isOptionalBorder = false;
    bool isWall = false;
    bool isBrushDoor = false;
    bool isOpenDoor = false;
    // A door that walls beside it do not join.
    bool hatesWalls = false;
    bool isTable = false;
    bool isCarpet = false;

    bool unpassable = false;
    bool blockMissiles = false;
    bool blockPathfinder = false;

    // Stacking order of always-on-top items.
    int topOrder = 0;
    uint16_t rotateTo = 0;
    // The border edge or wall alignment of a border or wall item.
    int borderAlignment = 0;
};
