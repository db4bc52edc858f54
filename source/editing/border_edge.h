#pragma once
// BorderEdge: the piece of a border an item is: an edge, a corner or a
// diagonal. The values index a BorderSet's items; the diagonals do not follow
// the order of the corners (11 is south-east, 12 south-west).
#include <cstdint>
#include <string>

namespace BorderEdge {
constexpr uint32_t none = 0;
constexpr uint32_t north = 1;
constexpr uint32_t east = 2;
constexpr uint32_t south = 3;
constexpr uint32_t west = 4;
constexpr uint32_t northWestCorner = 5;
constexpr uint32_t northEastCorner = 6;
constexpr uint32_t southWestCorner = 7;
constexpr uint32_t southEastCorner = 8;
constexpr uint32_t northWestDiagonal = 9;
constexpr uint32_t northEastDiagonal = 10;
constexpr uint32_t southEastDiagonal = 11;
constexpr uint32_t southWestDiagonal = 12;
constexpr uint32_t count = 13;
} // namespace BorderEdge

// The short names of the materials file, for the constant tables of pieces.
namespace BorderEdgeName {
constexpr uint8_t N = BorderEdge::north;
constexpr uint8_t E = BorderEdge::east;
constexpr uint8_t S = BorderEdge::south;
constexpr uint8_t W = BorderEdge::west;
constexpr uint8_t CNW = BorderEdge::northWestCorner;
constexpr uint8_t CNE = BorderEdge::northEastCorner;
constexpr uint8_t CSW = BorderEdge::southWestCorner;
constexpr uint8_t CSE = BorderEdge::southEastCorner;
constexpr uint8_t DNW = BorderEdge::northWestDiagonal;
constexpr uint8_t DNE = BorderEdge::northEastDiagonal;
constexpr uint8_t DSE = BorderEdge::southEastDiagonal;
constexpr uint8_t DSW = BorderEdge::southWestDiagonal;
} // namespace BorderEdgeName

// "n", "e", "s", "w", "cnw", "cne", "csw", "cse", "dnw", "dne", "dse", "dsw"
// (exact, case-sensitive); any other text is none.
uint32_t parseBorderEdge(const std::string& text);
