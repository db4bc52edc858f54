/*
 * Runs the map searches and turns what they find into plain descriptions and positions. Both find
 * functions fill a search object under a SearchLoadBar and pass its results through hitsOf,
 * differing only in how an item is described. specialSearchOfAction supplies the switches that
 * findSpecialHits takes.
 */
#include "shell/core/map_search.h"

#include "model/item.h"
#include "model/reporter.h"
#include "model/tile.h"
#include "shell/core/menu_action.h"

namespace {

// The load bar stays open for the walk only, also when the walk throws.
class SearchLoadBar {
public:
    SearchLoadBar() { reporter().createLoadBar("Searching map..."); }
    ~SearchLoadBar() { reporter().destroyLoadBar(); }
    SearchLoadBar(const SearchLoadBar&) = delete;
    SearchLoadBar& operator=(const SearchLoadBar&) = delete;
};

// Reads each item through the pointer the search recorded, so it must run before the map changes.
// The hits themselves hold only a text and a position and do not refer to the item.
template <typename Describe>
std::vector<SearchHit> hitsOf(const std::vector<FoundItem>& found, Describe describe)
{
    std::vector<SearchHit> hits;
    hits.reserve(found.size());
    for (const FoundItem& result : found) {
        hits.push_back({describe(*result.item), result.tile->getPosition()});
    }
    return hits;
}

} // namespace

std::optional<SpecialItemSearch> specialSearchOfAction(int actionId)
{
    using namespace MenuAction;
    // unique ids, action ids, filled containers, texts
    struct Switches {
        int actionId;
        bool uniqueIds, actionIds, containers, texts;
    };
    // One row for each action that runs a special search; a new one needs only its row here.
    static constexpr Switches table[] = {
        {SEARCH_EVERYTHING, true, true, true, true}, {SEARCH_UNIQUE, true, false, false, false},
        {SEARCH_ACTION, false, true, false, false},  {SEARCH_CONTAINER, false, false, true, false},
        {SEARCH_WRITEABLE, false, false, false, true},
    };
    for (const Switches& row : table) {
        if (row.actionId == actionId) {
            SpecialItemSearch search;
            search.uniqueIds = row.uniqueIds;
            search.actionIds = row.actionIds;
            search.containers = row.containers;
            search.texts = row.texts;
            return search;
        }
    }
    return std::nullopt;
}

std::vector<SearchHit> findItemHits(const Map& map, uint16_t itemId)
{
    ItemSearch search;
    search.itemId = itemId;
    {
        // The inner block ends the bar's life before the notice below can open.
        SearchLoadBar loadBar;
        searchItemsById(map, search);
    }
    if (search.limitReached) {
        reporter().popupDialog("Notice", "Only the first 500 results will be displayed.", DIALOG_STYLE_OK);
    }
    return hitsOf(search.results, [](const Item& item) { return item.getName(); });
}

std::vector<SearchHit> findSpecialHits(const Map& map, const SpecialItemSearch& switches)
{
    SpecialItemSearch search = switches;
    // The copied switches may carry results of an earlier run, which would otherwise turn up among
    // the new hits.
    search.results.clear();
    {
        SearchLoadBar loadBar;
        searchSpecialItems(map, search);
    }
    return hitsOf(search.results, [](const Item& item) { return describeFoundItem(item); });
}
