#pragma once
// RAWBrush: places one plain item id, without borders or alignment. The
// tileset loader makes one for every item id a tileset lists.
#include "editing/brush.h"

#include <cstdint>

class BrushRegistry;
class ItemType;

class RAWBrush : public Brush {
public:
    // For the item type of the id; none when the table holds no type there.
    explicit RAWBrush(uint16_t itemId);

    // With Alt (arguments.alt) an always-on-top item is stacked even where
    // the RAW_LIKE_NERODA setting would replace its kind.
    void draw(BaseMap& map, Tile& tile, const DrawArguments& arguments) override;
    using Brush::draw;
    void erase(BaseMap& map, Tile& tile) override;
    bool canDrawAt(const BaseMap&, const Position&) const override { return true; }
    // "name:id" with the editor suffix; "RAWBrush" without an item type.
    std::string getName() const override;
    int getLookId() const override;
    bool canDragRectangle() const override { return true; }
    BrushIndicatorKind indicatorKind() const override { return BrushIndicatorKind::Raw; }
    uint16_t indicatorItemId() const override;

    const ItemType* getItemType() const { return itemType_; }

    // Makes and registers the RAW brush of the id's type and links the id to
    // it, marking it as made here (not listed by a materials tileset).
    static RAWBrush* makeFor(uint16_t itemId, BrushRegistry& registry);

private:
    const ItemType* itemType_;
};
