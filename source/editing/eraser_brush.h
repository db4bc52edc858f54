#pragma once
// EraserBrush: removes items. Drawing keeps the ground, erasing removes it
// too; with ERASER_LEAVE_UNIQUE on, items that carry attributes (and, while
// drawing, border items) are left alone.
#include "editing/brush.h"

class EraserBrush : public Brush {
public:
    std::string getName() const override { return "Eraser"; }
    int getLookId() const override { return -984; }
    void draw(BaseMap& map, Tile& tile, const DrawArguments& arguments) override;
    using Brush::draw;
    void erase(BaseMap& map, Tile& tile) override;
    bool canDrawAt(const BaseMap&, const Position&) const override { return true; }
    bool needsBorderArea() const override { return true; }
    bool canDragRectangle() const override { return true; }
    BrushIndicatorKind indicatorKind() const override { return BrushIndicatorKind::Eraser; }
    BrushBordering bordering() const override { return BrushBordering::Erasing; }
};
