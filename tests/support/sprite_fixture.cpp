/*
 * Gives sprite tests a known starting state and turns what the store and the drawing code do into
 * values that can be compared. The constructor resets the settings, makes the store, then plugs in
 * a clock and a backend that write to and read from the fixture itself. Tests then add sprites and
 * pictures by id and look at the recorded calls. The free functions make sample inputs and check
 * decoded pixels against them.
 */
#include "support/sprite_fixture.h"

#include "model/settings.h"

std::uint32_t RecordingTextureBackend::create(const std::uint8_t* rgba)
{
    // Counting starts at 1, so 0 stays free to mean "no texture", which pictureOfTexture relies
    // on.
    const std::uint32_t name = nextName_++;
    calls_.push_back({true, name});
    // Copies the pixels, as the caller's buffer need not outlive the call; rgba must hold at least
    // RGBA_BUFFER_SIZE bytes.
    lastRgba_.assign(rgba, rgba + RGBA_BUFFER_SIZE);
    return name;
}

void RecordingTextureBackend::destroy(std::uint32_t name)
{
    calls_.push_back({false, name});
}

void RecordingDrawingContext::copyRectangle(const PixelImage& image, int x, int y, int width, int height)
{
    calls.push_back("copy " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" +
                    std::to_string(height));
    // Only the address is kept, so a test may follow lastImage only while the image still exists.
    lastImage = &image;
}

void RecordingDrawingContext::drawTransparent(const PixelImage& image, int x, int y)
{
    // The size is the image's width alone: a 32-pixel image at (4, 8) gives "draw 4,8 32".
    calls.push_back("draw " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(image.width()));
    lastImage = &image;
}

void RecordingDrawingContext::fillRectangle(Rgb brush, int x, int y, int width, int height)
{
    calls.push_back("fill " + std::to_string(brush.red) + "," + std::to_string(brush.green) + "," +
                    std::to_string(brush.blue) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                    std::to_string(width) + "x" + std::to_string(height));
}

SpriteStoreTest::SpriteStoreTest()
{
    settings().reset();
    store = std::make_unique<SpriteStore>();
    // The lambda reads time_ at each call, so advanceClock takes effect without setting the clock
    // again.
    store->setClock([this] { return time_; });
    store->setTextureBackend(std::make_unique<RecordingTextureBackend>(textureCalls, lastTextureRgba));
}

SpriteStoreTest::~SpriteStoreTest()
{
    // The store goes first, while the lists and the clock it refers to still exist; time_ is
    // declared after store and would otherwise end before it.
    store.reset();
    settings().reset();
}

std::uint16_t SpriteStoreTest::pictureOfTexture(std::uint32_t name) const
{
    for (const auto& [pictureId, image] : store->images()) {
        // The test for 0 keeps a request for name 0 from matching an image that reports 0.
        if (name != 0 && image->textureName() == name) {
            return pictureId;
        }
    }
    return 0;
}

GameSprite& SpriteStoreTest::addSprite(int id, const std::vector<std::uint16_t>& pictureIds, std::uint8_t width,
                                       std::uint8_t height, std::uint8_t layers)
{
    GameSprite& sprite = store->createGameSprite(id);
    sprite.clientId = static_cast<std::uint16_t>(id);
    sprite.width = width;
    sprite.height = height;
    sprite.layers = layers;
    sprite.patternX = 1;
    sprite.patternY = 1;
    sprite.patternZ = 1;
    sprite.frames = 1;
    // Follows the list given, not width x height x layers; the caller must pass as many ids as the
    // dimensions call for.
    sprite.pictureCount = static_cast<std::uint32_t>(pictureIds.size());
    for (std::uint16_t pictureId : pictureIds) {
        sprite.images.push_back(&store->findOrCreateImage(pictureId));
    }
    return sprite;
}

void SpriteStoreTest::fillPicture(std::uint16_t pictureId, std::uint32_t colour)
{
    store->findOrCreateImage(pictureId).setData(encodeSamplePicture(solidPicture(colour)));
}

void expectRgba(const PixelBuffer& rgba, const SamplePicture& picture)
{
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(rgba);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const std::uint32_t c = picture[i];
        const bool coloured = c != samplePictureTransparent;
        // The casts keep the low 8 bits of each shift: 0x102030 becomes 16, 32, 48, 255.
        const std::uint8_t expected[4] = {std::uint8_t(coloured ? c >> 16 : 0), std::uint8_t(coloured ? c >> 8 : 0),
                                          std::uint8_t(coloured ? c : 0), std::uint8_t(coloured ? 255 : 0)};
        for (int channel = 0; channel < 4; ++channel) {
            ASSERT_EQ(rgba[i * 4 + channel], expected[channel]) << "pixel " << i << " channel " << channel;
        }
    }
}

SamplePicture solidPicture(std::uint32_t colour)
{
    SamplePicture picture;
    picture.fill(colour);
    return picture;
}

Outfit outfitOf(int head, int body, int legs, int feet)
{
    Outfit outfit;
    outfit.lookHead = head;
    outfit.lookBody = body;
    outfit.lookLegs = legs;
    outfit.lookFeet = feet;
    return outfit;
}
