// Icons of GameSprites: layout of the parts, scaling, the background, the
// red rectangle of unsupported sizes and the clean-up queue.
#include "support/sprite_fixture.h"

#include "files/editor_sprite.h"
#include "model/settings.h"

namespace {

// A picture whose left half is one colour and right half transparent.
SamplePicture halfPicture(std::uint32_t colour)
{
    SamplePicture picture;
    for (int i = 0; i < 1024; ++i) {
        // i % 32 is the column, because the 1024 entries run row by row. Index 47 is column 15 of
        // row 1 and gets the colour; index 48 is column 16 and stays transparent.
        picture[i] = i % 32 < 16 ? colour : samplePictureTransparent;
    }
    return picture;
}

Rgba opaque(std::uint32_t colour)
{
    return {std::uint8_t(colour >> 16), std::uint8_t(colour >> 8), std::uint8_t(colour), 255};
}

} // namespace

class SpriteIconTest : public SpriteStoreTest {};

TEST_F(SpriteIconTest, OnePartIconOnTheBackground)
{
    // 88 is 0x58, which gives the grey 0x585858 expected below where the picture is transparent.
    settings().setInteger(SettingId::ICON_BACKGROUND, 88);
    GameSprite& sprite = addSprite(100, {1});
    store->findOrCreateImage(1).setData(encodeSamplePicture(halfPicture(0x204060)));
    const PixelImage* large = sprite.createIcon(SPRITE_SIZE_32x32);
    const PixelImage* small = sprite.createIcon(SPRITE_SIZE_16x16);
    ASSERT_TRUE(large);
    ASSERT_TRUE(small);
    EXPECT_EQ(large->width(), 32);
    EXPECT_EQ(small->width(), 16);
    EXPECT_EQ(large->at(15, 3), opaque(0x204060));
    EXPECT_EQ(large->at(16, 3), opaque(0x585858));
    // At half size the edge falls between columns 7 and 8, and both neighbours keep their exact
    // colours, so nothing is mixed across it.
    EXPECT_EQ(small->at(7, 9), opaque(0x204060));
    EXPECT_EQ(small->at(8, 9), opaque(0x585858));
    // The second request returns the same object, so the queue counts two icons, one per size, and
    // not three calls.
    EXPECT_EQ(sprite.createIcon(SPRITE_SIZE_32x32), large);
    EXPECT_EQ(store->iconCleanupQueueSize(), 2u);
}

TEST_F(SpriteIconTest, SmallIconOfALargeSpriteSamplesTwoByTwo)
{
    // A 2 x 2 sprite whose bottom-right part (0, 0) has a 1-pixel grid:
    // every other column is white. The 16-pixel icon samples 2 x 2 pixels
    // every 4, so it averages one white and one black column.
    SamplePicture stripes;
    for (int i = 0; i < 1024; ++i) {
        // A row has 32 entries, an even number, so the parity of i is the parity of the column.
        // Averaging a white and a dark column gives (255 + 0) / 2 = 127 for red and green, rounded
        // down, and (255 + 1) / 2 = 128 for blue.
        stripes[i] = i % 2 == 0 ? 0xFFFFFF : 0x000001;
    }
    GameSprite& sprite = addSprite(100, {1, 2, 3, 4}, 2, 2);
    store->findOrCreateImage(1).setData(encodeSamplePicture(stripes));
    const PixelImage* small = sprite.createIcon(SPRITE_SIZE_16x16);
    ASSERT_TRUE(small);
    // Part (0, 0) lies in cell (1, 1): icon pixels 8 to 15.
    EXPECT_EQ(small->at(8, 8), (Rgba{127, 127, 128, 255}));
    EXPECT_EQ(small->at(0, 0), (Rgba{0, 0, 0, 255}));
    const PixelImage* large = sprite.createIcon(SPRITE_SIZE_32x32);
    // At 32 pixels the part (0, 0) starts at icon pixel 16, and the 64-pixel sprite is halved, so
    // a pixel again covers one white and one dark column.
    EXPECT_EQ(large->at(16, 16), (Rgba{127, 127, 128, 255}));
}

TEST_F(SpriteIconTest, WideSpriteHasBackgroundBands)
{
    settings().setInteger(SettingId::ICON_BACKGROUND, 255);
    GameSprite& wide = addSprite(100, {1, 2}, 2, 1);
    fillPicture(1, 0x00FF00); // part 0: the right half
    fillPicture(2, 0x0000FF); // part 1: the left half
    const PixelImage* icon = wide.createIcon(SPRITE_SIZE_32x32);
    ASSERT_TRUE(icon);
    for (int x = 0; x < 32; ++x) {
        // The sprite is 64 by 32 pixels, so at a width of 32 it is 16 high and leaves (32 - 16) /
        // 2 = 8 background rows above and below. Rows 7 and 24 are the inner edges of these bands.
        for (int y : {0, 7, 24, 31}) {
            EXPECT_EQ(icon->at(x, y), opaque(0xFFFFFF)) << x << "," << y;
        }
        EXPECT_EQ(icon->at(x, 8), opaque(x < 16 ? 0x0000FF : 0x00FF00)) << x;
        EXPECT_EQ(icon->at(x, 23), opaque(x < 16 ? 0x0000FF : 0x00FF00)) << x;
    }
}

TEST_F(SpriteIconTest, EveryLayerIsDrawn)
{
    GameSprite& outfit = addSprite(100, {1, 2}, 1, 1, 2);
    fillPicture(1, 0x808080);
    // The second layer is transparent on its right half, so the first layer must still show at x
    // 31 while it is covered at x 0.
    store->findOrCreateImage(2).setData(encodeSamplePicture(halfPicture(0xFFFF00)));
    const PixelImage* icon = outfit.createIcon(SPRITE_SIZE_32x32);
    EXPECT_EQ(icon->at(0, 0), opaque(0xFFFF00));
    EXPECT_EQ(icon->at(31, 0), opaque(0x808080));
}

TEST_F(SpriteIconTest, UnsupportedSizesDrawRedRectangles)
{
    RecordingDrawingContext context;
    GameSprite& huge = addSprite(100, std::vector<std::uint16_t>(9, 1), 3, 3);
    fillPicture(1, 0x123456);
    EXPECT_FALSE(huge.createIcon(SPRITE_SIZE_32x32));
    huge.drawTo(context, SPRITE_SIZE_32x32, 5, 6);
    addSprite(101, {}, 0, 0).drawTo(context, SPRITE_SIZE_16x16, 1, 2, 10, 11);
    GameSprite& fine = addSprite(102, {1});
    fine.drawTo(context, SPRITE_SIZE_16x16, 3, 4);
    // A width or height of -1 falls back to the size of the icon, so this copy is 20 wide and 32
    // high.
    fine.drawTo(context, SPRITE_SIZE_32x32, 3, 4, 20, -1);
    EXPECT_EQ(context.calls, (std::vector<std::string>{"fill 255,0,0 5,6 32x32", "fill 255,0,0 1,2 10x11",
                                                       "copy 3,4 16x16", "copy 3,4 20x32"}));
    // The two sizes of the one-part sprite are queued; the red rectangles left no icon behind.
    EXPECT_EQ(store->iconCleanupQueueSize(), 2u);
}

TEST_F(SpriteIconTest, QueueLimitIsAtLeastOneHundred)
{
    settings().setInteger(SettingId::SOFTWARE_CLEAN_THRESHOLD, 50);
    settings().setInteger(SettingId::SOFTWARE_CLEAN_SIZE, 500);
    fillPicture(1, 0x111111);
    std::vector<GameSprite*> sprites;
    for (int i = 0; i < 101; ++i) {
        sprites.push_back(&addSprite(100 + i, {1}));
        sprites.back()->createIcon(SPRITE_SIZE_16x16);
    }
    // The 101st addition took the oldest 51 and left 50.
    EXPECT_EQ(store->iconCleanupQueueSize(), 50u);
    RecordingDrawingContext context;
    // Indices 0 to 50 are the 51 oldest sprites, so these two lie on either side of the cut.
    sprites[50]->drawTo(context, SPRITE_SIZE_16x16, 0, 0);
    sprites[51]->drawTo(context, SPRITE_SIZE_16x16, 0, 0);
    // 50 lost its icon and built it again; 51 kept it.
    EXPECT_EQ(store->iconCleanupQueueSize(), 51u);
}

TEST_F(SpriteIconTest, DefaultBatchIsFiveHundred)
{
    fillPicture(1, 0x111111);
    for (int i = 0; i < 1801; ++i) {
        addSprite(100 + i, {1}).createIcon(SPRITE_SIZE_32x32);
    }
    // 1801 - 500 = 1301: with the settings left alone, one batch was taken out during the loop.
    EXPECT_EQ(store->iconCleanupQueueSize(), 1301u);
}

TEST_F(SpriteIconTest, ClearIconCacheUnloadsEveryGameSpriteIcon)
{
    store->loadEditorSprites();
    GameSprite& sprite = addSprite(100, {1});
    fillPicture(1, 0x111111);
    const PixelImage* before = sprite.createIcon(SPRITE_SIZE_32x32);
    ASSERT_TRUE(before);
    store->clearIconCache();
    // Clearing drops the icon but leaves its queue entry, so building it again queues the same
    // sprite twice. The queue size is thus no count of the icons that exist.
    EXPECT_EQ(store->iconCleanupQueueSize(), 1u);
    EXPECT_TRUE(sprite.createIcon(SPRITE_SIZE_32x32));
    EXPECT_EQ(store->iconCleanupQueueSize(), 2u);
    auto* eraser = static_cast<EditorSprite*>(store->getSprite(-984));
    EXPECT_TRUE(eraser->largePicture());
}
