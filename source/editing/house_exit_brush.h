#pragma once
// HouseExitBrush: moves the exit of the house the house palette selected.
// The drawing path moves the exit; the brush itself changes no tile.
#include "editing/brush.h"

#include <cstdint>

class House;

class HouseExitBrush : public Brush {
public:
    void setHouse(const House* house);
    void setHouseId(uint32_t houseId) { houseId_ = houseId; }
    uint32_t getHouseId() const { return houseId_; }

    void draw(BaseMap&, Tile&, const DrawArguments&) override {}
    using Brush::draw;
    void erase(BaseMap&, Tile&) override {}
    // A tile with ground that belongs to no house and does not block.
    bool canDrawAt(const BaseMap& map, const Position& position) const override;
    std::string getName() const override { return "House Exit Brush"; }
    int getLookId() const override { return 0; }
    bool drawsWhileMoving() const override { return false; }
    bool ignoresBrushSize() const override { return true; }
    BrushStrokeKind strokeKind() const override { return BrushStrokeKind::HouseExit; }
    BrushIndicatorKind indicatorKind() const override { return BrushIndicatorKind::HouseExit; }
    uint32_t houseIdShown() const override { return houseId_; }
    // Moves the exit of a house the map holds.
    bool addMarkerMove(Action& action, const Map& map, const Position& position) const override;

private:
    uint32_t houseId_ = 0;
};
