/*
 * Clamps each side on its own: 0 x 20000 becomes 320 x 16384.
 */
#include "shell/core/window_size_bounds.h"

#include <algorithm>

WindowSize boundedWindowSize(int width, int height)
{
    return {std::clamp(width, SMALLEST_WINDOW.width, LARGEST_WINDOW.width),
            std::clamp(height, SMALLEST_WINDOW.height, LARGEST_WINDOW.height)};
}
