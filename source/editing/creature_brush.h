#pragma once
// CreatureBrush: places a creature of one type on a tile, with the creature
// palette's spawn time.
#include "editing/brush.h"

class CreatureType;

class CreatureBrush : public Brush {
public:
    // Becomes the type's brush.
    explicit CreatureBrush(CreatureType* type);

    // Replaces the tile's creature by one of the type (arguments.spawnTime).
    void draw(BaseMap& map, Tile& tile, const DrawArguments& arguments) override;
    using Brush::draw;
    void erase(BaseMap& map, Tile& tile) override;
    // A tile that does not block, inside a spawn (unless creatures may stand
    // outside one), and outside protection zones unless the type is an npc.
    bool canDrawAt(const BaseMap& map, const Position& position) const override;
    std::string getName() const override;
    int getLookId() const override { return 0; }
    bool ignoresBrushSize() const override { return true; }
    BrushStrokeKind strokeKind() const override { return BrushStrokeKind::Creature; }
    BrushIndicatorKind indicatorKind() const override { return BrushIndicatorKind::Creature; }
    Outfit indicatorOutfit() const override;

    CreatureType* getType() const { return type_; }

private:
    CreatureType* type_;
};
