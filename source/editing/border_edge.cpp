/*
 * Looks the text up in a table whose positions are the BorderEdge values, so "cse" at position 8
 * gives southEastCorner.
 */
#include "editing/border_edge.h"

#include <array>
#include <string_view>

uint32_t parseBorderEdge(const std::string& text)
{
    static constexpr std::array<std::string_view, BorderEdge::count> names = {
        "", "n", "e", "s", "w", "cnw", "cne", "csw", "cse", "dnw", "dne", "dse", "dsw"};
    for (uint32_t edge = 1; edge < names.size(); ++edge) {
        if (text == names[edge]) {
            return edge;
        }
    }
    return BorderEdge::none;
}
