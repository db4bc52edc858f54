#pragma once
// SpawnBrush: places a spawn, the centre of an area where creatures respawn.
#include "editing/brush.h"

class SpawnBrush : public Brush {
public:
    // A tile without a spawn gets one of radius arguments.spawnRadius (at
    // least 1); an existing spawn keeps its radius.
    void draw(BaseMap& map, Tile& tile, const DrawArguments& arguments) override;
    using Brush::draw;
    void erase(BaseMap& map, Tile& tile) override;
    // Where there is no tile or the tile has no spawn yet.
    bool canDrawAt(const BaseMap& map, const Position& position) const override;
    std::string getName() const override { return "Spawn Brush"; }
    int getLookId() const override { return 0; }
    bool canDragRectangle() const override { return true; }
    bool drawsWhileMoving() const override { return false; }
    bool ignoresBrushSize() const override { return true; }
    BrushStrokeKind strokeKind() const override { return BrushStrokeKind::Spawn; }
    BrushIndicatorKind indicatorKind() const override { return BrushIndicatorKind::Spawn; }
};
