#pragma once
// WallDecorationBrush: a wall brush whose items are decorations (torches,
// banners) hung on the walls of other brushes: drawing adds, above each wall
// of the tile, the decoration listed for that wall's alignment.
#include "editing/wall_brush.h"

class WallDecorationBrush : public WallBrush {
public:
    void draw(BaseMap& map, Tile& tile, const DrawArguments& arguments) override;
    using Brush::draw;

private:
    uint16_t decorationFor(const Item& wall) const;
};
