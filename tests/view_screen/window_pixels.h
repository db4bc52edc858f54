#pragma once
// What the X server shows of a window: its pixels read back as RGB bytes,
// rows from the top; empty when the window cannot be read.
#include <cstdint>
#include <vector>

std::vector<std::uint8_t> shownWindowPixels(unsigned long window, int width, int height);
