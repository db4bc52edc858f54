// Lookups of the sprite store, picture indices, clear, the editor's own
// pictures and the Workbench's store.
#include "support/sprite_fixture.h"

#include "files/editor_sprite.h"
#include "files/editor_sprite_id.h"
#include "shell/core/workbench.h"

#include <limits>

class SpriteStoreLookupTest : public SpriteStoreTest {};

TEST_F(SpriteStoreLookupTest, CreatureSpritesFollowTheItemCount)
{
    store->setItemCount(5000);
    store->setCreatureCount(131);
    addSprite(5130, {1});
    addSprite(5000, {1});
    // Sprites 5000 and 5132 exist on purpose: look types 0 and 132 would reach them by plain
    // addition, so the nulls below must come from the range check and not from an empty slot.
    addSprite(5132, {1});
    EXPECT_EQ(store->getCreatureSprite(-1), nullptr);
    // A look type is added to the item count: 5000 + 130 = 5130.
    EXPECT_EQ(store->getCreatureSprite(130), store->getSprite(5130));
    // Outfits count from 1: look type 0 is no outfit, not the last item.
    EXPECT_EQ(store->getCreatureSprite(0), nullptr);
    // 131 is still within the count, but no sprite 5131 was added, so here the lookup itself finds
    // nothing.
    EXPECT_EQ(store->getCreatureSprite(131), nullptr);
    // Past the creature count lies no outfit either.
    EXPECT_EQ(store->getCreatureSprite(132), nullptr);
    // A look type of a creature file far past the 16-bit ids finds nothing.
    EXPECT_EQ(store->getCreatureSprite(std::numeric_limits<int>::max()), nullptr);
}

TEST_F(SpriteStoreLookupTest, ClearKeepsTheEditorPictures)
{
    store->loadEditorSprites();
    store->setItemCount(10);
    store->setCreatureCount(3);
    addSprite(100, {1, 2});
    // Clear takes the game's sprites, the shared pictures and both counts together. The counts
    // must go too, since creature lookups are offsets from the item count.
    store->clear();
    EXPECT_NE(store->getSprite(-984), nullptr);
    EXPECT_EQ(store->getSprite(100), nullptr);
    EXPECT_TRUE(store->images().empty());
    EXPECT_EQ(store->getItemCount(), 0);
    EXPECT_EQ(store->getCreatureCount(), 0);
}

TEST_F(SpriteStoreLookupTest, PicturesAreSharedByTheirIds)
{
    GameSprite& a = addSprite(100, {5, 6});
    GameSprite& b = addSprite(101, {6});
    // Both sprites point to one picture object for number 6, so the store holds two pictures, 5
    // and 6, for three uses.
    EXPECT_EQ(a.images[1], b.images[0]);
    EXPECT_EQ(store->images().size(), 2u);
    EXPECT_EQ(store->findImage(7), nullptr);
}

TEST_F(SpriteStoreLookupTest, SubtypePicksThePictureOfOnePartSprites)
{
    std::vector<std::uint16_t> pictures;
    for (std::uint16_t id = 1; id <= 8; ++id) {
        // Position k holds picture k + 1, so the picture numbers expected below are one above the
        // computed index.
        pictures.push_back(id);
        fillPicture(id, 0x010101);
    }
    GameSprite& fluid = addSprite(100, pictures);
    fluid.patternX = 4;
    fluid.patternY = 2;
    // Subtype 3 is index 3 among the 4 x 2 = 8 patterns, which holds picture 4. With subtype -1
    // the pattern decides instead: 1 + 1 x 4 = 5, picture 6.
    EXPECT_EQ(pictureOfTexture(fluid.getHardwareId(3, 0, 0, 0, 0, 0)), 4);
    EXPECT_EQ(pictureOfTexture(fluid.getHardwareId(9, 0, 0, 0, 0, 0)), 2);  // 9 modulo 8
    EXPECT_EQ(pictureOfTexture(fluid.getHardwareId(-1, 0, 0, 0, 1, 1)), 6); // pattern (1, 1)

    GameSprite& big = addSprite(101, pictures, 2, 2);
    big.patternX = 2;
    EXPECT_EQ(pictureOfTexture(big.getHardwareId(3, 1, 0, 0, 0, 0)), 2); // subtype ignored: part (1, 0)
    // Part (0, 1) is index 2 of the four parts, and pattern 1 skips the four before it: 2 + 4 = 6,
    // picture 7.
    EXPECT_EQ(pictureOfTexture(big.getHardwareId(3, 0, 1, 0, 1, 0)), 7); // part (0, 1) of pattern 1

    GameSprite& single = addSprite(102, {5});
    EXPECT_EQ(pictureOfTexture(single.getHardwareId(9, 0, 0, 0, 0, 0)), 5);
    // A sprite without pictures answers 0, the name that stands for no texture.
    EXPECT_EQ(addSprite(103, {}).getHardwareId(0, 0, 0, 0, 0, 0), 0u);
}

TEST_F(SpriteStoreLookupTest, ShortImageListIsNoPicture)
{
    // A record cut short in Tibia.dat: more pictures counted than listed.
    GameSprite& cut = addSprite(100, {1});
    cut.pictureCount = 4;
    // Index 2 is below the count of 4 but past the one listed picture, so the lookup has to check
    // the list's own length as well.
    EXPECT_EQ(cut.imageAt(2), nullptr);
    EXPECT_EQ(cut.getHardwareId(2, 0, 0, 0, 0, 0), 0u);
}

TEST_F(SpriteStoreLookupTest, EditorPicturesOfEveryRole)
{
    EXPECT_TRUE(store->loadEditorSprites());
    for (int id = -1000; id <= -972; ++id) {
        SCOPED_TRACE(id);
        // dynamic_cast gives null both for a missing sprite and for one of another type, so the
        // next check covers both.
        auto* sprite = dynamic_cast<EditorSprite*>(store->getSprite(id));
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->smallPicture(), nullptr);
        EXPECT_EQ(sprite->smallPicture()->width(), 16);
        const bool smallOnly = id == EDITOR_SPRITE_SELECTION_MODE_BUTTON || id == EDITOR_SPRITE_DRAWING_MODE_BUTTON;
        // The large picture must be absent for the two mode buttons and present for the other ids
        // of the range.
        EXPECT_EQ(sprite->largePicture() == nullptr, smallOnly);
        const auto& pixels = sprite->smallPicture()->pixels();
        EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](const Rgba& p) { return p.alpha == 255; }));
    }
    // Pictures differ from role to role.
    auto picture = [&](int id) { return static_cast<EditorSprite*>(store->getSprite(id))->largePicture()->pixels(); };
    // The lambda dereferences largePicture, so it must not be used with the two ids that have just
    // a small one.
    EXPECT_NE(picture(EDITOR_SPRITE_CIRCLE_5), picture(EDITOR_SPRITE_CIRCLE_7));
    EXPECT_NE(picture(EDITOR_SPRITE_CIRCLE_7), picture(EDITOR_SPRITE_SQUARE_7));
    EXPECT_NE(picture(EDITOR_SPRITE_DOOR_LOCKED), picture(EDITOR_SPRITE_DOOR_MAGIC));
    EXPECT_EQ(store->getSprite(-971), nullptr);
}

TEST_F(SpriteStoreLookupTest, SelectionShadowIsACheckerboard)
{
    store->loadEditorSprites();
    auto* shadow = static_cast<EditorSprite*>(store->getSprite(EDITOR_SPRITE_SELECTION_SHADOW));
    // The pattern is not scaled: a square of the board is one pixel in both sizes. For the clear
    // pixels just the alpha is compared, as their colour does not show.
    for (const PixelImage* picture : {shadow->smallPicture(), shadow->largePicture()}) {
        EXPECT_EQ(picture->at(0, 0).alpha, 0);
        EXPECT_EQ(picture->at(1, 0), (Rgba{0, 0, 0x80, 255}));
        EXPECT_EQ(picture->at(0, 1), (Rgba{0, 0, 0x80, 255}));
        EXPECT_EQ(picture->at(1, 1).alpha, 0);
    }
}

TEST_F(SpriteStoreLookupTest, EditorPicturesDrawWithTransparency)
{
    store->loadEditorSprites();
    RecordingDrawingContext context;
    Sprite* eraser = store->getSprite(EDITOR_SPRITE_ERASER);
    eraser->drawTo(context, SPRITE_SIZE_32x32, 4, 5, 100, 100);
    store->getSprite(EDITOR_SPRITE_DRAWING_MODE_BUTTON)->drawTo(context, SPRITE_SIZE_32x32, 0, 0);
    eraser->unloadIcons();
    eraser->drawTo(context, SPRITE_SIZE_16x16, 0, 0);
    // One call is left of three. The eraser ignores the requested 100 x 100, the button has no
    // large picture to draw, and after unloadIcons the eraser has nothing to draw either.
    EXPECT_EQ(context.calls, (std::vector<std::string>{"draw 4,5 32"}));
}

TEST(WorkbenchSpriteStore, LivesWithTheWorkbench)
{
    SpriteStore& store = workbench().spriteStore();
    EXPECT_EQ(&workbench().spriteStore(), &store);
    // This store is shared by the whole test program, so the check relies on no other test filling
    // it with game sprites.
    EXPECT_EQ(store.getSprite(100), nullptr);
}
