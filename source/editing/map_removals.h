#pragma once
// Removals over a whole map that change the placed tiles directly and record
// nothing for undo: the caller empties the document's selection and undo
// history first and runs them under a load bar. Each answers how many items
// or tiles it deleted, and marks the map changed when that is not 0.
#include <cstdint>
#include <functional>

class Item;
class Map;

// Items (grounds and stacked items, not container contents) of the id that
// carry no attributes.
uint64_t removeItemsById(Map& map, uint16_t itemId);

// Items without attributes that belong to the "Corpses" tileset, which the
// caller's material catalog tells.
uint64_t removeCorpses(Map& map, const std::function<bool(const Item&)>& isInCorpsesTileset);

// Blocking tiles with no walkable tile near enough to reach them: 10 columns
// and 8 rows around them, on floors 0 to 9 for a tile at or above ground
// level and on the two floors above and below (never above floor 7) for a
// tile underground. Their spawns and house memberships go with them.
uint64_t removeUnreachableTiles(Map& map);
