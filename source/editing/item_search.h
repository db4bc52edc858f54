#pragma once
// Searching a whole map for items: by id (at most itemSearchResultLimit
// results, with a flag that tells there are more) and by special properties
// (unique ids, action ids, filled containers, texts). Both look at the
// ground, the stack from bottom to top and, after each container, its
// contents level by level. The results point into the map, which keeps
// owning the tiles and items.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Item;
class Map;
class Tile;

struct FoundItem {
    Tile* tile;
    Item* item;
};

constexpr size_t itemSearchResultLimit = 500;

struct ItemSearch {
    uint16_t itemId = 0;
    // Set when the map holds more matches than the results keep.
    bool limitReached = false;
    std::vector<FoundItem> results;
};

struct SpecialItemSearch {
    bool uniqueIds = false;
    bool actionIds = false;
    bool containers = false;
    bool texts = false;
    std::vector<FoundItem> results;
};

// Both step the open load bar every few thousand tiles.
void searchItemsById(const Map& map, ItemSearch& search);
void searchSpecialItems(const Map& map, SpecialItemSearch& search);

// The line of a special-search result: "UID:1000 AID:7 name (Container)  (Text: hi) ",
// each part only when the item has it.
std::string describeFoundItem(const Item& item);
