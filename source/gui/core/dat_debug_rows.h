#pragma once
// The rows of the client data's debug list: the sprite of every item id from
// 0 up to the highest item id that has one, in ascending id. Creature and
// editor sprites are not items and are left out. The sprites stay the
// store's.
#include <vector>

class Sprite;
class SpriteStore;

std::vector<Sprite*> datDebugRows(const SpriteStore& sprites);
