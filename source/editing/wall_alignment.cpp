/*
 * Turns an alignment name into its number by its place in a table, so reordering the table changes
 * the result: "corner" at index 3 gives 3.
 */
#include "editing/wall_alignment.h"

#include <array>
#include <string_view>

int parseWallAlignment(const std::string& text)
{
    static constexpr std::array<std::string_view, WallAlignment::count> names = {
        "pole",       "south end", "east end", "corner",  "west end",           "northeast diagonal",
        "horizontal", "south T",   "north end", "vertical", "southwest diagonal", "east T",
        "southeast diagonal", "west T", "north T", "intersection", "untouchable"};
    // A second name for slot 3, as the table holds one name per slot.
    if (text == "northwest diagonal") {
        return 3;
    }
    for (int alignment = 0; alignment < WallAlignment::count; ++alignment) {
        if (text == names[alignment]) {
            return alignment;
        }
    }
    return -1;
}
