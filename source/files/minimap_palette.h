#pragma once
// The fixed colours of the minimap colour indices that Tibia.dat gives each
// sprite, shared by the minimap pane and the minimap export.
#include "files/pixel_image.h"

#include <array>
#include <cstdint>

// Index i of the 256: only the indices the client uses have a colour, the
// others are black.
const std::array<Rgb, 256>& minimapPalette();
