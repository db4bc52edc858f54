/*
 * Both functions scan one table for the neighbouring step, which relies on its ascending order.
 */
#include "shell/core/brush_size_steps.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<int, 7> BRUSH_SIZE_STEPS = {0, 1, 2, 4, 6, 8, 11};

} // namespace

int largerBrushSize(int size)
{
    if (size < 0) {
        return size;
    }
    for (int step : BRUSH_SIZE_STEPS) {
        if (step > size) {
            return step;
        }
    }
    return size;
}

int smallerBrushSize(int size)
{
    if (size < 0 || size > 10) {
        return 8;
    }
    if (size == 0) {
        return 0;
    }
    // From the step at or below the size, one step down.
    std::size_t atOrBelow = BRUSH_SIZE_STEPS.size() - 1;
    // The size is 1 to 10 here, so the scan stops at index 1 or above: 6 stops at index 4 and
    // gives 4.
    while (BRUSH_SIZE_STEPS[atOrBelow] > size) {
        --atOrBelow;
    }
    return BRUSH_SIZE_STEPS[atOrBelow - 1];
}
