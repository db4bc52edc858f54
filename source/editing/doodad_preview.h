#pragma once
// The preview of the current doodad brush: the doodads one click would
// place, composed in a buffer map around (0x8000, 0x8000, 8). A buffer tile
// at (0x8000 + dx, 0x8000 + dy, 8 + dz) stands for the map position
// (x + dx, y + dy, z + dz) of a click at (x, y, z). Drawing a doodad moves
// the buffer's contents into the map, so the preview is refilled after
// every stroke.
#include "editing/brush_context.h"
#include "model/base_map.h"
#include "model/position.h"

#include <vector>

class DoodadBrush;

class DoodadPreview {
public:
    static constexpr int32_t centreX = 0x8000;
    static constexpr int32_t centreY = 0x8000;
    static constexpr int32_t centreZ = 8;

    // Rebuilds the buffer for the brush state; nothing (the buffer keeps
    // its contents) when the current brush is no doodad brush.
    void fill(const BrushContext& context);
    // Deletes the buffer's tiles.
    void clear() { buffer_.clear(); }

    BaseMap& buffer() { return buffer_; }
    const BaseMap& buffer() const { return buffer_; }

    // The number of positions a brush of the size and shape covers, which
    // sets how many doodads one click places.
    static int footprintArea(int size, BrushShape shape);

private:
    void scatter(DoodadBrush& brush, const BrushContext& context, int attempts);
    void placeOnce(DoodadBrush& brush, int variation);
    // False when a tile of the composite would land on an occupied tile.
    bool placeComposite(DoodadBrush& brush, int variation, int32_t dx, int32_t dy);
    bool isOccupied(int32_t dx, int32_t dy, int32_t dz) const;

    BaseMap buffer_;
};
