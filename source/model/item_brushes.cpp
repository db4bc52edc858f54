// The brush queries of an item: the typed views of its type's brush link,
// each only while the type plays that brush's role.
#include "model/item.h"
#include "model/item_type.h"

WallBrush* Item::getWallBrush() const
{
    const ItemType& type = getItemType();
    return type.isWall ? type.wallBrush : nullptr;
}

DoorBrush* Item::getDoorBrush() const
{
    const ItemType& type = getItemType();
    return type.isWall && type.isBrushDoor ? type.doorBrush : nullptr;
}

TableBrush* Item::getTableBrush() const
{
    const ItemType& type = getItemType();
    return type.isTable ? type.tableBrush : nullptr;
}

CarpetBrush* Item::getCarpetBrush() const
{
    const ItemType& type = getItemType();
    return type.isCarpet ? type.carpetBrush : nullptr;
}

GroundBrush* Item::getGroundBrush() const
{
    const ItemType& type = getItemType();
    return type.isGroundTile() ? type.groundBrush : nullptr;
}
