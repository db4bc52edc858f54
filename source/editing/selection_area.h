#pragma once
// The part of a map a box-selection worker reads: a box of columns and rows
// on the floors from `fromFloor` up to `toFloor` (fromFloor >= toFloor).
// With compensation the box moves one tile to the south-east for each floor
// above the ground floor, as the view draws the floors above it.
#include <cstdint>

struct SelectionArea {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t fromFloor = 0;
    int32_t toFloor = 0;
    bool compensated = false;
};
