#include "files/template_image.h"

#include "files/normal_image.h"
#include "files/sprite_store.h"

namespace {

// Which outfit colour a template pixel asks for: each channel counts only as
// zero or not zero. Yellow is the head, red the body, green the legs, blue
// the feet; any other pixel keeps its base colour.
const int* colourOfTemplatePixel(const OutfitColours& colours, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (r && g && !b) {
        return &colours.head;
    }
    if (r && !g && !b) {
        return &colours.body;
    }
    if (!r && g && !b) {
        return &colours.legs;
    }
    if (!r && !g && b) {
        return &colours.feet;
    }
    return nullptr;
}

} // namespace

GameSprite::TemplateImage::TemplateImage(GameSprite& sprite, std::uint32_t pictureIndex, const OutfitColours& colours)
    : Image(sprite.store()), sprite_(sprite), pictureIndex_(pictureIndex), colours_(validOutfitColours(colours))
{
}

GameSprite::TemplateImage::~TemplateImage()
{
    if (isLoaded()) {
        unloadGlTexture();
    }
}

PixelBuffer GameSprite::TemplateImage::colouredPixels(int bytesPerPixel)
{
    NormalImage* baseImage = sprite_.imageAt(pictureIndex_);
    NormalImage* templateImage = sprite_.imageAt(pictureIndex_ + std::uint32_t(sprite_.width) * sprite_.height);
    if (!baseImage || !templateImage) {
        return nullptr;
    }
    PixelBuffer base = bytesPerPixel == 4 ? baseImage->getRgbaData() : baseImage->getRgbData();
    PixelBuffer mask = templateImage->getRgbData();
    if (!base || !mask) {
        return nullptr;
    }
    for (std::size_t pixel = 0; pixel < SPRITE_PIXEL_COUNT; ++pixel) {
        const std::uint8_t* t = &mask[pixel * 3];
        if (const int* colour = colourOfTemplatePixel(colours_, t[0], t[1], t[2])) {
            std::uint8_t* p = &base[pixel * bytesPerPixel];
            colorizeOutfitPixel(*colour, p[0], p[1], p[2]);
        }
    }
    return base;
}

PixelBuffer GameSprite::TemplateImage::getRgbData()
{
    return colouredPixels(3);
}

PixelBuffer GameSprite::TemplateImage::getRgbaData()
{
    return colouredPixels(4);
}
