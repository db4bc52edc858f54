#pragma once
// DoorBrush: turns a wall into a door or window of its kind, taking the item
// from the wall brush's door lists; switchDoor opens or closes a door in
// place.
#include "editing/brush.h"

#include <cstdint>

class Item;
class WallBrush;

class DoorBrush : public Brush {
public:
    // A DoorType (2 normal to 7 hatch window).
    explicit DoorBrush(uint32_t doorType) : doorType_(doorType) {}

    uint32_t getDoorType() const { return doorType_; }
    std::string getName() const override;
    int getLookId() const override;
    bool ignoresBrushSize() const override { return true; }
    BrushStrokeKind strokeKind() const override { return BrushStrokeKind::Door; }
    BrushIndicatorKind indicatorKind() const override { return BrushIndicatorKind::Door; }
    BrushBordering bordering() const override { return BrushBordering::Walls; }
    bool joinsTile(const Tile&) const override { return true; }
    void joinTile(BaseMap& map, Tile& tile) const override;

    // The wall of the tile becomes this kind of door; arguments.alt asks for
    // an open one (a wall that already is a door keeps its open state).
    void draw(BaseMap& map, Tile& tile, const DrawArguments& arguments) override;
    using Brush::draw;
    // The door of the tile becomes a wall of its brush again.
    void erase(BaseMap& map, Tile& tile) override;
    // Whether the tile there has a wall whose brush (or redirect chain) lists
    // a door of this kind for the wall's alignment.
    bool canDrawAt(const BaseMap& map, const Position& position) const override;

    // The door item of the same door with the other open state, written into
    // the item in place; nothing when its brush lists none.
    static void switchDoor(Item& item);

    // The door of this kind for the alignment, with the open state when the
    // brush or its redirect chain lists one, else with the other state; 0
    // for none.
    uint16_t findDoor(const WallBrush& wallBrush, int alignment, bool open) const;

private:
    void hangDecorations(Tile& tile, size_t wallIndex, int alignment, bool open) const;

    uint32_t doorType_;
};
