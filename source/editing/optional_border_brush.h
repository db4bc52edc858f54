#pragma once
// OptionalBorderBrush: marks tiles that should carry the optional border of
// a neighbouring ground; the ground border pass then lays it.
#include "editing/brush.h"

class OptionalBorderBrush : public Brush {
public:
    std::string getName() const override { return "Optional Border Tool"; }
    int getLookId() const override { return -985; }
    void draw(BaseMap& map, Tile& tile, const DrawArguments& arguments) override;
    using Brush::draw;
    void erase(BaseMap& map, Tile& tile) override;
    // Only next to a ground with an optional border, and not on one.
    bool canDrawAt(const BaseMap& map, const Position& position) const override;
    bool canDragRectangle() const override { return true; }
    BrushIndicatorKind indicatorKind() const override { return BrushIndicatorKind::OptionalBorder; }
    BrushBordering bordering() const override { return BrushBordering::OptionalBorder; }
};
