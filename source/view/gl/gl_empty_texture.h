#pragma once
// An RGBA texture of width x height texels, not filled yet, filtered as
// given (GL_NEAREST or GL_LINEAR) and clamped at its edges; left bound.
// 0 when none could be made. Needs a current context.
#include <cstdint>
#include <vector>

std::uint32_t makeEmptyTexture(int width, int height, int filter);
// A square page of that side made so and added to the pages; false when none
// could be made.
bool addEmptyPage(std::vector<std::uint32_t>& pages, int side, int filter);
