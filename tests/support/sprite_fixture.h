#pragma once
// A fresh sprite store for a test, with default settings, a clock the test
// moves and a texture backend that records every call.
#include "files/drawing_context.h"
#include "files/normal_image.h"
#include "files/sprite_store.h"
#include "files/template_image.h"
#include "sample/sample_spr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Records into lists that outlive it, so that what the store does while it
// is destroyed can be seen. Names are handed out as OpenGL does: 1, 2, 3...
class RecordingTextureBackend : public TextureBackend {
public:
    struct Call {
        bool create;
        std::uint32_t name;
        bool operator==(const Call&) const = default;
    };
    RecordingTextureBackend(std::vector<Call>& calls, std::vector<std::uint8_t>& lastRgba)
        : calls_(calls), lastRgba_(lastRgba) {}
    std::uint32_t create(const std::uint8_t* rgba) override;
    void destroy(std::uint32_t name) override;

private:
    std::uint32_t nextName_ = 1;
    std::vector<Call>& calls_;
    std::vector<std::uint8_t>& lastRgba_;
};

class RecordingDrawingContext : public DrawingContext {
public:
    void copyRectangle(const PixelImage& image, int x, int y, int width, int height) override;
    void drawTransparent(const PixelImage& image, int x, int y) override;
    void fillRectangle(Rgb brush, int x, int y, int width, int height) override;

    std::vector<std::string> calls;
    const PixelImage* lastImage = nullptr;
};

class SpriteStoreTest : public ::testing::Test {
protected:
    SpriteStoreTest();
    ~SpriteStoreTest() override;

    // A 1 x 1 GameSprite with one layer per picture id given.
    GameSprite& addSprite(int id, const std::vector<std::uint16_t>& pictureIds, std::uint8_t width = 1,
                          std::uint8_t height = 1, std::uint8_t layers = 1);
    // Gives a picture runs that paint every pixel in one colour.
    void fillPicture(std::uint16_t pictureId, std::uint32_t colour);
    void advanceClock(std::int64_t seconds) { time_ += seconds; }
    // The picture whose texture has this name, 0 when none has.
    std::uint16_t pictureOfTexture(std::uint32_t name) const;
    std::int64_t time() const { return time_; }

    std::vector<RecordingTextureBackend::Call> textureCalls;
    // The pixels of the last texture made.
    std::vector<std::uint8_t> lastTextureRgba;
    std::unique_ptr<SpriteStore> store;

private:
    std::int64_t time_ = 1000000;
};

// A picture in one colour.
SamplePicture solidPicture(std::uint32_t colour);

// Fails unless the RGBA pixels are the picture's: its colours opaque, its
// transparent pixels 0, 0, 0, 0.
void expectRgba(const PixelBuffer& rgba, const SamplePicture& picture);

// An outfit of these colours.
Outfit outfitOf(int head, int body, int legs, int feet);
