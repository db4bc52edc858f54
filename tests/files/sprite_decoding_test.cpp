// Decoding of pixel runs into RGB and RGBA pictures, and reading the runs
// from Tibia.spr in both caching modes.
#include "support/sprite_fixture.h"
#include "support/temp_dir.h"

#include "model/settings.h"

#include <filesystem>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Expected colour of a pixel; none for transparent.
struct ExpectedPixel {
    // Counted row by row from the top left, y * 32 + x, so 0 to 1023.
    std::size_t index;
    // Red in the high byte, then green, then blue: 0xRRGGBB.
    std::uint32_t colour;
};

// Builds one run: the transparent count and the coloured count, each in two bytes with the low one
// first, then three bytes for each colour. colouredRun(2, {0x112233}) gives 02 00 01 00 11 22 33.
// Counts above 65535 do not fit.
Bytes colouredRun(std::size_t transparent, const std::vector<std::uint32_t>& colours)
{
    Bytes runs{std::uint8_t(transparent & 0xFF), std::uint8_t(transparent >> 8), std::uint8_t(colours.size() & 0xFF),
               std::uint8_t(colours.size() >> 8)};
    for (std::uint32_t colour : colours) {
        runs.insert(runs.end(), {std::uint8_t(colour >> 16), std::uint8_t(colour >> 8), std::uint8_t(colour)});
    }
    return runs;
}

// Joins runs into one stream. The left side is taken by value, so the operands stay unchanged.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A picture with a bit of everything: a transparent border, a gradient, a
// magenta pixel that is coloured, and a transparent hole.
SamplePicture knownPicture()
{
    SamplePicture picture;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Columns 0, 1, 30 and 31 and rows 0 to 2 and 29 to 31 are transparent.
            const bool border = x < 2 || y < 3 || x > 29 || y > 28;
            const bool hole = x >= 10 && x < 14 && y >= 10 && y < 20;
            // Red grows with x and green with y, so a shifted or transposed picture does not
            // match. The largest coloured x is 29, giving 232, so the products stay within a byte.
            picture[y * 32 + x] = border || hole ? samplePictureTransparent
                                                 : std::uint32_t(x * 8) << 16 | std::uint32_t(y * 8) << 8 | 0x40;
        }
    }
    // Set after the loop, which would otherwise overwrite it. The pixel tells a coloured magenta
    // from a transparent one.
    picture[5 * 32 + 5] = 0xFF00FF;
    return picture;
}

// RGB has no alpha, so a transparent pixel is expected as magenta. The ASSERT macros leave just
// this helper, at the first wrong byte, and the calling test goes on.
void expectRgb(const PixelBuffer& rgb, const SamplePicture& picture)
{
    ASSERT_TRUE(rgb);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const std::uint32_t c = picture[i] == samplePictureTransparent ? 0xFF00FF : picture[i];
        ASSERT_EQ(rgb[i * 3], std::uint8_t(c >> 16)) << "pixel " << i;
        ASSERT_EQ(rgb[i * 3 + 1], std::uint8_t(c >> 8)) << "pixel " << i;
        ASSERT_EQ(rgb[i * 3 + 2], std::uint8_t(c)) << "pixel " << i;
    }
}

// Pixels not listed are transparent, so an empty list gives a fully transparent picture.
SamplePicture pictureOf(const std::vector<ExpectedPixel>& coloured)
{
    SamplePicture picture;
    picture.fill(samplePictureTransparent);
    for (const ExpectedPixel& pixel : coloured) {
        picture[pixel.index] = pixel.colour;
    }
    return picture;
}

} // namespace

class SpriteDecodingTest : public SpriteStoreTest {};

TEST_F(SpriteDecodingTest, RunsDecodeToTheirPixels)
{
    std::vector<std::uint32_t> full(1024, 0x102030);
    std::vector<ExpectedPixel> fullPixels;
    for (std::size_t i = 0; i < 1024; ++i) {
        fullPixels.push_back({i, 0x102030});
    }
    struct Case {
        const char* name;
        Bytes runs;
        std::vector<ExpectedPixel> coloured;
    };
    // In the first case 2 transparent pixels put the first colour at 2, and 3 more after it put
    // the next two at 6 and 7. The run starting at 1020 has six colours, of which four fit before
    // 1024. In the case with FF FF, that bare count is followed by 00 00, which is then read as
    // its coloured count. Three bytes of data are too few for both counts, so nothing is drawn.
    const Case cases[] = {
        {"two runs", colouredRun(2, {0x112233}) + colouredRun(3, {0x445566, 0x778899}), {{2, 0x112233}, {6, 0x445566}, {7, 0x778899}}},
        {"ends after a transparent count", colouredRun(32, {0xABCDEF}) + Bytes{5, 0}, {{32, 0xABCDEF}}},
        {"one run of 1024 coloured pixels", colouredRun(0, full), fullPixels},
        {"run past the last row stops", colouredRun(1020, {1, 2, 3, 4, 5, 6}), {{1020, 1}, {1021, 2}, {1022, 3}, {1023, 4}}},
        {"transparent count past the picture", Bytes{0xFF, 0xFF} + colouredRun(0, {0x010101}), {}},
        {"magenta is a coloured pixel", colouredRun(0, {0xFF00FF}), {{0, 0xFF00FF}}},
        // Malformed: the coloured count reaches past the data; only whole
        // pixels that are there are shown.
        {"coloured count past the data", Bytes{0, 0, 10, 0, 1, 2, 3, 4, 5, 6, 7}, {{0, 0x010203}, {1, 0x040506}}},
        {"data size 3", Bytes{0, 0, 5}, {}},
        {"odd byte after the runs", colouredRun(0, {0x0A0B0C}) + Bytes{7}, {{0, 0x0A0B0C}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSprite::NormalImage image(*store, 7);
        // The runs are handed over directly, so decoding is tested without a file. Both decoders
        // get the same data and the same expected picture.
        image.setData(c.runs);
        const SamplePicture expected = pictureOf(c.coloured);
        expectRgba(image.getRgbaData(), expected);
        expectRgb(image.getRgbData(), expected);
    }
}

TEST_F(SpriteDecodingTest, MagentaIsTransparentInRgbButColouredInRgba)
{
    GameSprite::NormalImage image(*store, 3);
    // Pixel 0 is coloured magenta and pixel 1 is left transparent, as the data ends before it.
    image.setData(colouredRun(0, {0xFF00FF}));
    const PixelBuffer rgba = image.getRgbaData();
    const PixelBuffer rgb = image.getRgbData();
    // Bytes 3 and 7 are the alpha values of pixels 0 and 1. In RGB the two pixels cannot be told
    // apart.
    EXPECT_EQ(rgba[3], 255);
    EXPECT_EQ(rgba[7], 0);
    EXPECT_EQ(rgb[0], rgb[3]);
    EXPECT_EQ(rgb[1], rgb[4]);
    EXPECT_EQ(rgb[2], rgb[5]);
}

// Runs each test once per caching mode, with the parameter true for pictures held in memory. The
// mode is set before any test loads the file.
class SprFileTest : public SpriteStoreTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        settings().setInteger(SettingId::USE_MEMCACHED_SPRITES, GetParam() ? 1 : 0);
        // Picture numbers start at 1, so picture n comes from runs[n - 1]: 1 is green, 2 the known
        // picture, 3 blue and 4 has no data.
        runs = {encodeSamplePicture(solidPicture(0x00FF00)), encodeSamplePicture(knownPicture()),
                encodeSamplePicture(solidPicture(0x0000FF)), {}};
        ASSERT_TRUE(writeSampleFile(fileName(), sampleSprBytes(0x50000014, runs)));
    }
    std::string fileName() const { return folder.file("Tibia.spr"); }
    bool memcached() const { return GetParam(); }

    TempDir folder;
    std::vector<Bytes> runs;
    std::string error;
    std::vector<std::string> warnings;
};

TEST_P(SprFileTest, KnownPictureDecodesPixelForPixel)
{
    // Asked for before loading, since a load into memory fills just the images that exist. The
    // reference stays usable across the load.
    GameSprite::NormalImage& image = store->findOrCreateImage(2);
    ASSERT_TRUE(store->loadSpr(error, warnings, fileName())) << error;
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(store->isMemcached(), memcached());
    // On demand the image holds no data until it is first used, and the store keeps the file's
    // absolute path to read from later. In memory the file is no longer needed, so no path is
    // kept.
    EXPECT_EQ(image.dataSize(), memcached() ? runs[1].size() : 0u);
    EXPECT_EQ(store->getSprFileName(), memcached() ? "" : std::filesystem::absolute(fileName()).string());
    expectRgba(image.getRgbaData(), knownPicture());
    expectRgb(image.getRgbData(), knownPicture());
    // Equal in both modes by now, because decoding has made the on-demand image read its runs.
    EXPECT_EQ(image.data(), runs[1]);
    EXPECT_TRUE(textureCalls.empty());
}

TEST_P(SprFileTest, CleanedPictureComesBackOnTheNextDrawing)
{
    settings().setInteger(SettingId::TEXTURE_CLEAN_THRESHOLD, 0);
    GameSprite::NormalImage& image = store->findOrCreateImage(2);
    ASSERT_TRUE(store->loadSpr(error, warnings, fileName())) << error;
    EXPECT_EQ(image.getHardwareId(), 1u);
    // A copy, since the next upload replaces the recorded pixels.
    const std::vector<std::uint8_t> firstTexture = lastTextureRgba;
    // The clock must move on before cleaning, so that the picture's last use lies in the past.
    advanceClock(30);
    store->cleanTextures();
    EXPECT_FALSE(image.isLoaded());
    // Cleaning drops the runs of an on-demand picture, which can be read from the file again, but
    // keeps those held in memory.
    EXPECT_EQ(image.data().empty(), !memcached());

    EXPECT_EQ(image.getHardwareId(), 2u);
    EXPECT_TRUE(image.isLoaded());
    EXPECT_EQ(lastTextureRgba, firstTexture);
    using Call = RecordingTextureBackend::Call;
    // The texture is created, released and created anew under the next id, with no further calls
    // in between.
    EXPECT_EQ(textureCalls, (std::vector<Call>{{true, 1}, {false, 1}, {true, 2}}));
}

TEST_P(SprFileTest, OnlyMemcachedPicturesSurviveTheFile)
{
    GameSprite::NormalImage& image = store->findOrCreateImage(3);
    ASSERT_TRUE(store->loadSpr(error, warnings, fileName())) << error;
    // Removed after a successful load, so whatever is needed from now on must already be in
    // memory.
    std::filesystem::remove(fileName());
    const PixelBuffer rgba = image.getRgbaData();
    if (memcached()) {
        expectRgba(rgba, solidPicture(0x0000FF));
    } else {
        // Read on demand from a file that is gone: no pixels, tried again
        // at the next request.
        EXPECT_FALSE(rgba);
        EXPECT_EQ(image.getHardwareId(), 0u);
        EXPECT_FALSE(image.isLoaded());
        EXPECT_TRUE(textureCalls.empty());
    }
}

TEST_P(SprFileTest, PictureZeroIsEmptyOnDemandAndNothingWhenMemcached)
{
    // Picture 0 has no entry in the file, as numbers start at 1, while picture 4 has one with no
    // data. Both must behave alike.
    GameSprite::NormalImage& empty = store->findOrCreateImage(0);
    GameSprite::NormalImage& sizeZero = store->findOrCreateImage(4);
    ASSERT_TRUE(store->loadSpr(error, warnings, fileName())) << error;
    for (GameSprite::NormalImage* image : {&empty, &sizeZero}) {
        if (memcached()) {
            EXPECT_FALSE(image->getRgbaData());
        } else {
            expectRgba(image->getRgbaData(), pictureOf({}));
        }
    }
}

// Bool() supplies false and true, and the lambda turns them into readable test name endings.
INSTANTIATE_TEST_SUITE_P(BothModes, SprFileTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Memcached" : "OnDemand"; });
