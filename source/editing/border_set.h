#pragma once
// BorderSet: the item to lay for each piece of a border. Sets come from the
// "border" elements of materials.xml (kept by the brush registry under their
// id) and from borders written inside a ground brush (owned by that brush).
// Loading a set marks its items as border items, which is how the editor
// tells border items on a tile.
#include "editing/border_edge.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GroundBrush;
typedef struct _xmlNode xmlNode;

class BorderSet {
public:
    // Fills the set from the element's children that have both "item" and
    // "edge" (of any element name). A ground brush is given for a border
    // written inside it: its items then stand for the ground equivalent.
    // Always true; an item id without a type is a warning.
    bool load(std::vector<std::string>& warnings, uint16_t groundEquivalent, xmlNode* element,
              GroundBrush* groundBrush);

    uint32_t getItem(uint32_t edge) const { return edge < items.size() ? items[edge] : 0; }

    // Indexed by BorderEdge; 0 is no item (and slot 0 always stays 0).
    std::array<uint32_t, BorderEdge::count> items{};
    // 0 for a set written inside a ground brush.
    uint32_t id = 0;
    uint16_t group = 0;
    bool ground = false;
};
