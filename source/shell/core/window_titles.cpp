/*
 * Builds the captions from the name or the map's state at the time of the call, so a title must be
 * fetched again after a change.
 */
#include "shell/core/window_titles.h"

#include "model/map.h"
#include "model/tile.h"

namespace {

const char* const PROGRAM_TITLE = "Ostrel's Map Editor";

} // namespace

std::string frameTitle(const std::string& name)
{
    if (name.empty()) {
        return PROGRAM_TITLE;
    }
    return name + " - " + PROGRAM_TITLE;
}

std::string mapTabTitle(const Map& map)
{
    return map.hasChanged() ? map.getName() + "*" : map.getName();
}
