/*
 * Joins a verb and two counts into one status line, each count choosing its own ending.
 */
#include "editing/counted_tiles_text.h"

std::string countedTilesText(const std::string& verb, uint64_t tiles, uint64_t items)
{
    return verb + " " + std::to_string(tiles) + " tile" + (tiles > 1 ? "s" : "") + " (" + std::to_string(items) +
           " item" + (items > 1 ? "s" : "") + ")";
}
