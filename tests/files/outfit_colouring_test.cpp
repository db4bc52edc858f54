// Outfit pictures coloured with a creature's head, body, legs and feet.
#include "support/sprite_fixture.h"

#include "model/settings.h"

namespace {

constexpr std::uint32_t baseColour = 0xC86432; // 200, 100, 50

// Template pixels by column band: head, body, legs, feet, white, magenta
// (transparent in RGB), a dark red that still counts as body, cyan.
const std::uint32_t templateBands[8] = {0xFFFF00, 0xFF0000, 0x00FF00, 0x0000FF,
                                        0xFFFFFF, 0xFF00FF, 0x0A0000, 0x00FFFF};

SamplePicture templatePicture()
{
    SamplePicture picture;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            picture[y * 32 + x] = templateBands[x / 4];
        }
    }
    return picture;
}

struct Channels {
    int red, green, blue;
};

Channels colourise(std::uint32_t tableColour)
{
    // channel * table / 255, truncated
    return {int(200 * double((tableColour >> 16) & 0xFF) / 255.0), int(100 * double((tableColour >> 8) & 0xFF) / 255.0),
            int(50 * double(tableColour & 0xFF) / 255.0)};
}

} // namespace

class OutfitColouringTest : public SpriteStoreTest {
protected:
    OutfitColouringTest()
    {
        // A 1 x 1 outfit: picture 10 and its template 11.
        outfit = &addSprite(200, {10, 11}, 1, 1, 2);
        fillPicture(10, baseColour);
        store->findOrCreateImage(11).setData(encodeSamplePicture(templatePicture()));
    }
    GameSprite* outfit = nullptr;
};

TEST(OutfitColourTable, KnownEntriesAndOutOfRange)
{
    EXPECT_EQ(outfitColour(0), 0xFFFFFFu);
    EXPECT_EQ(outfitColour(19), 0xDADADAu);
    EXPECT_EQ(outfitColour(88), 0x0000FFu);
    EXPECT_EQ(outfitColour(94), 0xFF0000u);
    EXPECT_EQ(outfitColour(133), 0x000000u);
    EXPECT_EQ(outfitColour(134), 0xFFFFFFu);
    EXPECT_EQ(outfitColour(-1), 0xFFFFFFu);
}

TEST(OutfitColourTable, ColouringScalesEachChannel)
{
    std::uint8_t r = 200, g = 100, b = 50;
    colorizeOutfitPixel(94, r, g, b); // FF0000: the last hue of its row, 360 degrees
    EXPECT_EQ(r, 200);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
    r = 200, g = 100, b = 50;
    colorizeOutfitPixel(88, r, g, b); // 0000FF: 240 degrees, twelve hues after the grey 76
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 50);
    r = 255, g = 255, b = 255;
    colorizeOutfitPixel(21, r, g, b); // BFAF8F
    EXPECT_EQ(r, 0xBF);
    EXPECT_EQ(g, 0xAF);
    EXPECT_EQ(b, 0x8F);
    r = 7, g = 7, b = 7;
    colorizeOutfitPixel(200, r, g, b); // out of range: white keeps the pixel
    EXPECT_EQ(r, 7);
}

TEST_F(OutfitColouringTest, TemplateBandsColourTheBasePicture)
{
    const Outfit colours = outfitOf(79, 94, 82, 88); // yellow, red, green, blue
    GameSprite::TemplateImage& image = outfit->getTemplateImage(0, colours);
    const PixelBuffer rgba = image.getRgbaData();
    const PixelBuffer rgb = image.getRgbData();
    ASSERT_TRUE(rgba);
    ASSERT_TRUE(rgb);
    const Channels unchanged{200, 100, 50};
    const Channels expected[8] = {colourise(0xFFFF00), colourise(0xFF0000), colourise(0x00FF00), colourise(0x0000FF),
                                  unchanged, unchanged, colourise(0xFF0000), unchanged};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const Channels& e = expected[x / 4];
            const std::size_t i = std::size_t(y) * 32 + x;
            ASSERT_EQ(rgba[i * 4], e.red) << x << "," << y;
            ASSERT_EQ(rgba[i * 4 + 1], e.green) << x << "," << y;
            ASSERT_EQ(rgba[i * 4 + 2], e.blue) << x << "," << y;
            ASSERT_EQ(rgba[i * 4 + 3], 255);
            ASSERT_EQ(rgb[i * 3], e.red);
            ASSERT_EQ(rgb[i * 3 + 1], e.green);
            ASSERT_EQ(rgb[i * 3 + 2], e.blue);
        }
    }
}

TEST_F(OutfitColouringTest, SameColoursShareOneImage)
{
    GameSprite::TemplateImage& first = outfit->getTemplateImage(0, outfitOf(10, 20, 30, 40));
    EXPECT_EQ(&outfit->getTemplateImage(0, outfitOf(10, 20, 30, 40)), &first);
    EXPECT_NE(&outfit->getTemplateImage(0, outfitOf(10, 20, 30, 41)), &first);
    EXPECT_NE(&outfit->getTemplateImage(1, outfitOf(10, 20, 30, 40)), &first);
    // A colour past the table counts as 0, for the search and the image.
    GameSprite::TemplateImage& white = outfit->getTemplateImage(0, outfitOf(200, 20, 30, 40));
    EXPECT_EQ(&outfit->getTemplateImage(0, outfitOf(0, 20, 30, 40)), &white);
    EXPECT_EQ(white.colours().head, 0);
    EXPECT_EQ(outfit->outfitImages().size(), 4u);
}

TEST_F(OutfitColouringTest, MissingPicturesGiveNoPixels)
{
    GameSprite& bare = addSprite(201, {12, 13}, 1, 1, 2);
    fillPicture(12, baseColour);
    settings().setInteger(SettingId::USE_MEMCACHED_SPRITES, 1);
    EXPECT_FALSE(bare.getTemplateImage(0, Outfit()).getRgbaData());
    EXPECT_EQ(bare.getTemplateImage(0, Outfit()).getHardwareId(), 0u);
    EXPECT_TRUE(textureCalls.empty());
}

TEST_F(OutfitColouringTest, SouthFacingPictureOfAnOutfit)
{
    // 1 x 1, two layers, four directions: the south picture is pattern x 2,
    // indices 4 (layer 0) and 5 (its template).
    GameSprite& walker = addSprite(202, {20, 21, 22, 23, 24, 25, 26, 27}, 1, 1, 2);
    walker.patternX = 4;
    fillPicture(24, baseColour);
    store->findOrCreateImage(25).setData(encodeSamplePicture(templatePicture()));
    const std::uint32_t name = walker.getHardwareId(0, 0, outfitOf(79, 94, 82, 88));
    ASSERT_EQ(walker.outfitImages().size(), 1u);
    EXPECT_EQ(name, walker.outfitImages().front()->textureName());
    EXPECT_EQ(walker.outfitImages()[0]->pictureIndex(), 4u);
    ASSERT_EQ(textureCalls.size(), 1u);
    EXPECT_EQ(lastTextureRgba[0], colourise(0xFFFF00).red);

    // One layer: the picture itself, whatever the colours.
    GameSprite& plain = addSprite(203, {30, 31, 32, 33});
    plain.patternX = 4;
    fillPicture(32, baseColour);
    EXPECT_EQ(pictureOfTexture(plain.getHardwareId(0, 0, outfitOf(79, 94, 82, 88))), 32);
}
