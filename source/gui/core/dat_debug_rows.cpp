/*
 * Collects the sprites by walking the item ids. Ids without a sprite leave no gap, so a row's
 * number need not be its item id.
 */
#include "gui/core/dat_debug_rows.h"

#include "files/sprite_store.h"

std::vector<Sprite*> datDebugRows(const SpriteStore& sprites)
{
    std::vector<Sprite*> rows;
    const int highestItemId = sprites.getItemCount();
    // The bound is included: getItemCount is used as the highest id.
    for (int id = 0; id <= highestItemId; ++id) {
        if (Sprite* sprite = sprites.getSprite(id)) {
            rows.push_back(sprite);
        }
    }
    return rows;
}
