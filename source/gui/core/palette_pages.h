#pragma once
// Which pages a palette window has for a client release, what they are
// called, and in which order the pages are asked for a brush.
#include "editing/tileset.h"

#include <string>
#include <vector>

// The pages in their order: terrain, doodad, item, house (releases above 3,
// or any with the 7.60 houses setting), waypoint (releases from 12), creature
// and RAW.
std::vector<PaletteKind> palettePageKinds(int releaseId, bool use760Houses);

// The page's title: "Terrain Palette" ..., "Unknown" for none.
std::string palettePageTitle(PaletteKind kind);

// The pages offered a brush that is no house brush, in order: the page of the
// hint first (creature, doodad, item or RAW), then terrain, doodad, item,
// creature and RAW, none of them twice. The waypoint page is never asked.
std::vector<PaletteKind> brushSearchOrder(PaletteKind hint);

// The page a SELECT_TERRAIN ... SELECT_RAW menu action shows; none for any
// other action.
PaletteKind pageOfSelectAction(int actionId);
