#pragma once
// The three fields of the go-to-position dialog: how far each may go and
// what it starts with, from the size of the map it is opened for.
#include <array>
#include <cstdint>
#include <string>

struct PositionField {
    std::string name; // the window name: "X", "Y" or "Z"
    int32_t maximum;
    int32_t initial;
};

// X and Y reach up to the map's width and height and start in its middle;
// Z reaches floor 15 and starts on the ground floor.
std::array<PositionField, 3> gotoPositionFields(uint16_t mapWidth, uint16_t mapHeight);
