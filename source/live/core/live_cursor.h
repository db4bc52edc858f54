#pragma once
// Where one user of a live session points, and in which colour peers draw it.
#include "model/position.h"

#include <cstdint>

struct LiveCursor {
    uint32_t userId = 0;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;
    Position position;
};
