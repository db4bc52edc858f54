/*
 * Places or removes items of one id on a tile, and makes such brushes for the registry. The
 * constructor looks the item type up once; without a type, draw and erase do nothing and the look
 * and indicator ids are 0. makeFor registers a brush and then links it to the id's roles.
 */
#include "editing/raw_brush.h"

#include "editing/brush_registry.h"
#include "editing/item_brushes.h"
#include "model/item_type_table.h"
#include "model/settings.h"
#include "model/tile.h"

RAWBrush::RAWBrush(uint16_t itemId)
{
    const ItemType* type = itemTypes().findItemType(itemId);
    // An entry whose own id is 0 counts as no type.
    itemType_ = type && type->id != 0 ? type : nullptr;
}

RAWBrush* RAWBrush::makeFor(uint16_t itemId, BrushRegistry& registry)
{
    auto* brush = static_cast<RAWBrush*>(registry.addBrush(std::make_unique<RAWBrush>(itemId)));
    ItemBrushRoles& roles = registry.itemBrushes().rolesOf(itemId);
    roles.raw = brush;
    roles.rawMade = true;
    return brush;
}

std::string RAWBrush::getName() const
{
    if (!itemType_) {
        return "RAWBrush";
    }
    return itemType_->name + ":" + std::to_string(itemType_->id) + itemType_->editorSuffix;
}

int RAWBrush::getLookId() const
{
    return itemType_ ? itemType_->clientId : 0;
}

void RAWBrush::draw(BaseMap&, Tile& tile, const DrawArguments& arguments)
{
    if (!itemType_) {
        return;
    }
    constexpr int replacedTopOrder = 2;
    if (settings().getBoolean(SettingId::RAW_LIKE_NERODA) && !arguments.alt && itemType_->alwaysOnTop &&
        itemType_->topOrder == replacedTopOrder) {
        // This comes before the new item is added, since that item has the same top order and
        // would be deleted too.
        tile.deleteItemsWhere([](const Item& item) { return item.getTopOrder() == replacedTopOrder; });
    }
    addNewItem(tile, itemType_->id);
}

void RAWBrush::erase(BaseMap&, Tile& tile)
{
    if (!itemType_) {
        return;
    }
    const uint16_t id = itemType_->id;
    // The ground is held apart from the item list, so it needs its own check.
    if (tile.ground && tile.ground->getId() == id) {
        tile.ground.reset();
    }
    tile.deleteItemsWhere([id](const Item& item) { return item.getId() == id; });
}

uint16_t RAWBrush::indicatorItemId() const
{
    return itemType_ ? itemType_->id : 0;
}
