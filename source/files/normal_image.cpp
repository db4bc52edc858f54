/*
 * Holds the compressed runs of one picture and decodes them to RGB or RGBA pixels on request. Both
 * decoders go through fetchData, which reads the runs from the sprite store when none are held.
 * preparePixels can decode early, and the result then waits for the next getRgbaData.
 */
#include "files/normal_image.h"

#include "files/sprite_pixels.h"
#include "model/settings.h"
#include "files/sprite_store.h"

#include <cstring>

namespace {

// Pictures that no longer serve a texture keep their runs this long (seconds)
// when they are read on demand.
constexpr std::int64_t dataLongevity = 5;

} // namespace

GameSprite::NormalImage::~NormalImage()
{
    if (isLoaded()) {
        unloadGlTexture();
    }
}

void GameSprite::NormalImage::cleanTexture(std::int64_t now)
{
    Image::cleanTexture(now);
    // fetchData does not read from a memcached store, so runs dropped there would not come back
    // from it.
    if (now - lastAccess_ > dataLongevity && !store_.isMemcached()) {
        data_.clear();
        // clear alone would keep the memory allocated.
        data_.shrink_to_fit();
    }
}

bool GameSprite::NormalImage::fetchData()
{
    if (!data_.empty()) {
        return true;
    }
    if (store_.isMemcached()) {
        return false;
    }
    std::optional<std::vector<std::uint8_t>> runs = store_.readSpriteData(pictureId_);
    if (!runs) {
        return false;
    }
    data_ = std::move(*runs);
    return true;
}

PixelBuffer GameSprite::NormalImage::getRgbData()
{
    if (!fetchData()) {
        return nullptr;
    }
    // RGB has no alpha, so pixels that no run colours stay magenta; in decodeRgba they stay
    // transparent.
    PixelBuffer rgb(new std::uint8_t[RGB_BUFFER_SIZE]);
    for (std::size_t pixel = 0; pixel < SPRITE_PIXEL_COUNT; ++pixel) {
        rgb[pixel * 3] = 0xFF;
        rgb[pixel * 3 + 1] = 0x00;
        rgb[pixel * 3 + 2] = 0xFF;
    }
    forEachColouredPixel(data_.data(), data_.size(), [&](std::size_t pixel, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        rgb[pixel * 3] = r;
        rgb[pixel * 3 + 1] = g;
        rgb[pixel * 3 + 2] = b;
    });
    return rgb;
}

void GameSprite::NormalImage::preparePixels()
{
    if (!isLoaded() && !preparedRgba_) {
        preparedRgba_ = decodeRgba();
    }
}

PixelBuffer GameSprite::NormalImage::getRgbaData()
{
    if (preparedRgba_) {
        // The move leaves the member null: prepared pixels serve one call, and the next decodes
        // again.
        return std::move(preparedRgba_);
    }
    return decodeRgba();
}

PixelBuffer GameSprite::NormalImage::decodeRgba()
{
    if (!fetchData()) {
        return nullptr;
    }
    PixelBuffer rgba(new std::uint8_t[RGBA_BUFFER_SIZE]);
    std::memset(rgba.get(), 0, RGBA_BUFFER_SIZE);
    forEachColouredPixel(data_.data(), data_.size(), [&](std::size_t pixel, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        rgba[pixel * 4] = r;
        rgba[pixel * 4 + 1] = g;
        rgba[pixel * 4 + 2] = b;
        rgba[pixel * 4 + 3] = 0xFF;
    });
    return rgba;
}
