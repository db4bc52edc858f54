#pragma once
// FlagBrush: gives tiles with ground one zone flag (protection zone, no
// combat, no logout, PvP zone).
#include "editing/brush.h"

#include <cstdint>

class FlagBrush : public Brush {
public:
    // One of the TileMapFlag values.
    explicit FlagBrush(uint16_t flag) : flag_(flag) {}

    uint16_t getFlag() const { return flag_; }

    void draw(BaseMap& map, Tile& tile, const DrawArguments& arguments) override;
    using Brush::draw;
    // Clears the flag, with or without ground.
    void erase(BaseMap& map, Tile& tile) override;
    // A tile with ground.
    bool canDrawAt(const BaseMap& map, const Position& position) const override;
    std::string getName() const override;
    int getLookId() const override;
    bool canDragRectangle() const override { return true; }
    BrushIndicatorKind indicatorKind() const override { return BrushIndicatorKind::Flag; }

private:
    uint16_t flag_;
};
