// The rows of the client data's debug list: item sprites only, in ascending
// id, up to and including the highest item id.
#include "gui/core/dat_debug_rows.h"

#include "files/sprite_store.h"

#include <gtest/gtest.h>

TEST(DatDebugRows, ItemSpritesInIdOrderWithoutCreaturesOrEditorPictures)
{
    SpriteStore sprites;
    sprites.loadEditorSprites();
    sprites.setItemCount(105);
    sprites.setCreatureCount(2);
    // Ids 101 and 104 have no sprite; 106 and 107 are creatures.
    std::vector<Sprite*> items;
    for (int id : {100, 102, 103, 105}) {
        items.push_back(&sprites.createGameSprite(id));
    }
    sprites.createGameSprite(106);
    sprites.createGameSprite(107);
    EXPECT_EQ(datDebugRows(sprites), items);
}

TEST(DatDebugRows, NoClientDataGivesNoRows)
{
    SpriteStore sprites;
    sprites.loadEditorSprites();
    EXPECT_TRUE(datDebugRows(sprites).empty());
}
