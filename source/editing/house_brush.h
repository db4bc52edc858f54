#pragma once
// HouseBrush: makes tiles part of the house the house palette selected: they
// get its id and the protection-zone flag, and their doors get door ids of
// the house.
#include "editing/brush.h"

#include <bitset>
#include <cstdint>

class House;

class HouseBrush : public Brush {
public:
    void setHouse(House* house);
    House* getHouse() const { return house_; }
    // The house's id, 0 without a house.
    uint32_t getHouseId() const;
    // A new stroke starts: door ids given earlier may be given again, as the
    // map now shows the doors that hold them.
    void beginStroke() { givenDoorIds_.reset(); }

    void draw(BaseMap& map, Tile& tile, const DrawArguments& arguments) override;
    using Brush::draw;
    void erase(BaseMap& map, Tile& tile) override;
    bool canDrawAt(const BaseMap&, const Position&) const override { return true; }
    std::string getName() const override { return "House Brush"; }
    int getLookId() const override { return 0; }
    bool canDragRectangle() const override { return true; }
    BrushIndicatorKind indicatorKind() const override { return BrushIndicatorKind::House; }
    uint32_t houseIdShown() const override { return house_ ? getHouseId() : 0; }

private:
    void assignDoorIds(Tile& tile, bool renumberAll);

    House* house_ = nullptr;
    // The door ids this brush gave since the stroke began: the tiles it
    // painted are copies that reach the map (and the house's door list) only
    // when the stroke is committed.
    std::bitset<256> givenDoorIds_;
};
