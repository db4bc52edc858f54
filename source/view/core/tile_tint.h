#pragma once
// The colours that tiles are tinted with to show what lies on them beyond
// their sprites: blocking, highlighted stacks, spawn areas, houses and the
// zone flags.
#include "view/core/render_options.h"
#include "files/pixel_image.h"

#include <cstdint>

class Tile;

// The tint of a tile of the map (alpha 255); white for a tile without ground
// unless only the tile flags are shown.
Rgba tileTint(const Tile& tile, const RenderOptions& options, std::uint32_t currentHouseId);
// The tint of a tile of the pasted or previewed map under the pointer (alpha
// 255); grey for a tile without ground.
Rgba previewTint(const Tile& tile, const RenderOptions& options, std::uint32_t currentHouseId);
