#pragma once
// WallAlignment: the shape a wall item has. For 0 to 15 the value is the
// mask of the joined neighbours (north 1, west 2, east 4, south 8); 16 marks
// items that are never re-aligned. DoorType: the kinds of door a wall lists.
#include <cstdint>
#include <string>

namespace WallAlignment {
constexpr int pole = 0;
constexpr int horizontal = 6;
constexpr int vertical = 9;
constexpr int intersection = 15;
constexpr int untouchable = 16;
// The number of alignment slots of a wall brush.
constexpr int count = 17;
// The alignments that are drawn (all but untouchable).
constexpr int drawnCount = 16;
} // namespace WallAlignment

// The alignment of an exact name of materials.xml ("pole", "south end" ...,
// "corner" and "northwest diagonal" both 3); -1 for any other text.
int parseWallAlignment(const std::string& text);

namespace DoorType {
constexpr uint32_t none = 0;
constexpr uint32_t archway = 1;
constexpr uint32_t normal = 2;
constexpr uint32_t locked = 3;
constexpr uint32_t quest = 4;
constexpr uint32_t magic = 5;
constexpr uint32_t window = 6;
constexpr uint32_t hatchWindow = 7;
} // namespace DoorType
