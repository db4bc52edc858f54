#pragma once
// What the "Object properties" window decides for an item: the layout its
// kind gets, the ranges and first values of its controls, the entries of
// the fluid and town choices, and what OK checks and writes. Display-free,
// so that every case can be checked directly; the window only shows it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Item;
class Map;
class Reporter;
class Tile;
class TownList;

enum class ItemPropertiesLayout { Container, Text, Fluid, Depot, Door, Teleport, General };

// The first that holds: a container, a readable or writeable item, a splash
// or fluid container, a depot; else the general layout (a door's and a
// teleport's with a row of their own).
ItemPropertiesLayout itemPropertiesLayout(const Item& item);
// The caption of the layout's box, "Container Properties" and so on.
std::string itemPropertiesTitle(ItemPropertiesLayout layout);

struct WindowPixels {
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowPixels&, const WindowPixels&) = default;
};
// The window's fixed size; a container's grows by a row of slots per 6
// large or 11 small icons of its volume.
WindowPixels itemPropertiesWindowSize(ItemPropertiesLayout layout, uint16_t volume, bool largeIcons);
// Slots in a row of the container's contents.
int containerSlotsPerRow(bool largeIcons);

struct SpinRange {
    int minimum = 0;
    int maximum = 0;
    friend bool operator==(const SpinRange&, const SpinRange&) = default;
};
constexpr SpinRange ITEM_ID_RANGE{0, 65535};
constexpr SpinRange DOOR_ID_RANGE{0, 255};
constexpr SpinRange FLOOR_RANGE{0, 15};
constexpr SpinRange SPAWN_INTERVAL_RANGE{10, 3600};

// The count or charges: 1 to 100, 1 to 250 with client charges, 1 to 65500
// with extra charges.
SpinRange itemCountRange(const Item& item);
// "Charges" for a charged type, else "Count".
std::string itemCountLabel(const Item& item);
// Only a stackable or charged type has a count to change.
bool itemCountEditable(const Item& item);
// A destination lies on the map: up to its last column and row.
SpinRange destinationRangeX(const Map& map);
SpinRange destinationRangeY(const Map& map);
// 1 to MAX_SPAWN_RADIUS (at least 1, whatever that setting says).
SpinRange spawnSizeRange(int maxSpawnRadius);

// The message of the first id check that fails, the unique id's first;
// empty when both pass (0 always passes).
std::string itemIdsError(int uniqueId, int actionId);

// The entries of a choice, each with its own value, and the one selected
// (-1 for none).
struct ChoiceEntry {
    std::string text;
    int32_t value = 0;
    friend bool operator==(const ChoiceEntry&, const ChoiceEntry&) = default;
};
struct ChoiceList {
    std::vector<ChoiceEntry> entries;
    int selection = -1;
};
// The fluids offered ("None" first for a fluid container) and the entry of
// the item's fluid; a fluid without a name selects nothing and gets a
// "None" entry at the end.
ChoiceList fluidChoices(bool fluidContainer, bool hasSubtype, uint16_t subtype);
// The towns a depot can open, in id order, with "No Town" last. A depot
// keeps its town in one byte, so towns above 255 are not offered; a depot
// id without its town gets an "Undefined Town" entry so that it is kept.
ChoiceList depotTownChoices(const TownList& towns, uint8_t depotId);

// What the controls hold when OK is pressed. The choices give the value of
// their selected entry, none without a selection.
struct ItemPropertiesInput {
    int uniqueId = 0;
    int actionId = 0;
    int count = 1;
    int doorId = 0;
    int destinationX = 0;
    int destinationY = 0;
    int destinationZ = 0;
    std::optional<int32_t> fluid;
    std::optional<int32_t> town;
    // UTF-8.
    std::string text;
};

// Where the edited item lies: the map it belongs to and its tile (none for
// an item inside a container).
struct ItemPropertiesPlace {
    const Map& map;
    const Tile* tile = nullptr;
    bool warnForDuplicateDoorId = true;
};

// OK: checks the input for the item's layout, showing errors and asking
// questions through the reporter, and writes it into the item when it is
// accepted. False (the item untouched) when a check keeps the window open.
bool acceptItemProperties(Item& item, const ItemPropertiesPlace& place, const ItemPropertiesInput& input,
                          Reporter& messages);
