#pragma once
// The preview of the current doodad brush: the doodads one click would
// place, composed in a buffer map (the editor keeps one) around
// (0x8000, 0x8000, 8). A buffer tile at (0x8000 + dx, 0x8000 + dy, 8 + dz)
// stands for the map position (x + dx, y + dy, z + dz) of a click at
// (x, y, z). Drawing a doodad moves the buffer's contents into the map, so
// the preview is filled again after every placement.
#include "editing/brush_context.h"
#include "model/position.h"

class BaseMap;

namespace DoodadPreviewCentre {
constexpr int32_t x = 0x8000;
constexpr int32_t y = 0x8000;
constexpr int32_t z = 8;
} // namespace DoodadPreviewCentre

// Rebuilds the buffer for the brush state; nothing (the buffer keeps its
// contents) when the current brush is no doodad brush.
void fillDoodadPreview(BaseMap& buffer, const BrushContext& context);

// The number of positions a brush of the size and shape covers, which sets
// how many doodads one click places.
int doodadFootprintArea(int size, BrushShape shape);
