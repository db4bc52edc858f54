// The brush queries of an item. The brush family (ground, wall, door, table
// and carpet brushes) is not part of this build yet, so no brush link can be
// told to be of one of those classes: each query answers none until the
// family provides its class tests.
#include "model/item.h"

WallBrush* Item::getWallBrush() const { return nullptr; }
DoorBrush* Item::getDoorBrush() const { return nullptr; }
TableBrush* Item::getTableBrush() const { return nullptr; }
CarpetBrush* Item::getCarpetBrush() const { return nullptr; }
GroundBrush* Item::getGroundBrush() const { return nullptr; }
