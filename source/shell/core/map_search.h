#pragma once
// The map-wide searches of the Edit menu as the result pane receives them:
// each hit a description and a position. The walk runs under the load bar
// "Searching map...", which lets the windows repaint while it runs.
#include "editing/item_search.h"
#include "model/position.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Map;

struct SearchHit {
    std::string description;
    Position position;
};

// The switches of the special search that a SEARCH_* action runs; none for
// any other action.
std::optional<SpecialItemSearch> specialSearchOfAction(int actionId);

// Every item of the id, at most itemSearchResultLimit of them, named by the
// item's name. When the map holds more, the "Notice" box says that only the
// first ones are shown.
std::vector<SearchHit> findItemHits(const Map& map, uint16_t itemId);

// Every item that one of the switched-on tests finds, without a limit,
// described by describeFoundItem.
std::vector<SearchHit> findSpecialHits(const Map& map, const SpecialItemSearch& switches);
