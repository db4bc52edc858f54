#pragma once
// An RGBA texture of width x height texels, not filled yet, filtered as
// given (GL_NEAREST or GL_LINEAR) and clamped at its edges; left bound.
// 0 when none could be made. Needs a current context.
#include <cstdint>

std::uint32_t makeEmptyTexture(int width, int height, int filter);
