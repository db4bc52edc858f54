/*
 * Holds the fixed rules that tie palette pages to releases, titles, brush searches and menu
 * actions. The functions share no state and do not call each other; PaletteKind is what links
 * them, so a new kind has to be considered in each one.
 */
#include "gui/core/palette_pages.h"

#include "shell/core/menu_action.h"

#include <algorithm>

std::vector<PaletteKind> palettePageKinds(int releaseId, bool use760Houses)
{
    std::vector<PaletteKind> kinds{PaletteKind::Terrain, PaletteKind::Doodad, PaletteKind::Item};
    // The setting opens the house page for old releases as well: release 3 has five pages without
    // it and six with it.
    if (releaseId > 3 || use760Houses) {
        kinds.push_back(PaletteKind::House);
    }
    if (releaseId >= 12) {
        kinds.push_back(PaletteKind::Waypoint);
    }
    kinds.push_back(PaletteKind::Creature);
    kinds.push_back(PaletteKind::Raw);
    return kinds;
}

std::string palettePageTitle(PaletteKind kind)
{
    switch (kind) {
    case PaletteKind::None: return "Unknown";
    case PaletteKind::Terrain: return "Terrain Palette";
    case PaletteKind::Creature: return "Creature Palette";
    case PaletteKind::Doodad: return "Doodad Palette";
    case PaletteKind::Item: return "Item Palette";
    case PaletteKind::Raw: return "RAW Palette";
    case PaletteKind::House: return "House Palette";
    case PaletteKind::Waypoint: return "Waypoint Palette";
    }
    // Reached only by a value that is none of the kinds listed above.
    return std::string();
}

std::vector<PaletteKind> brushSearchOrder(PaletteKind hint)
{
    std::vector<PaletteKind> order;
    const PaletteKind hinted[] = {PaletteKind::Creature, PaletteKind::Doodad, PaletteKind::Item, PaletteKind::Raw};
    // Terrain needs no place among the hints, since it leads the order below anyway; house,
    // waypoint and none as hints change nothing.
    if (std::find(std::begin(hinted), std::end(hinted), hint) != std::end(hinted)) {
        order.push_back(hint);
    }
    for (PaletteKind kind : {PaletteKind::Terrain, PaletteKind::Doodad, PaletteKind::Item, PaletteKind::Creature,
                             PaletteKind::Raw}) {
        // Skips the hint when its turn comes again: the hint Item gives item, terrain, doodad,
        // creature, RAW.
        if (std::find(order.begin(), order.end(), kind) == order.end()) {
            order.push_back(kind);
        }
    }
    return order;
}

PaletteKind pageOfSelectAction(int actionId)
{
    switch (actionId) {
    case MenuAction::SELECT_TERRAIN: return PaletteKind::Terrain;
    case MenuAction::SELECT_DOODAD: return PaletteKind::Doodad;
    case MenuAction::SELECT_ITEM: return PaletteKind::Item;
    case MenuAction::SELECT_CREATURE: return PaletteKind::Creature;
    case MenuAction::SELECT_HOUSE: return PaletteKind::House;
    case MenuAction::SELECT_WAYPOINT: return PaletteKind::Waypoint;
    case MenuAction::SELECT_RAW: return PaletteKind::Raw;
    default: return PaletteKind::None;
    }
}
