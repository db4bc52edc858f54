#include "files/game_sprite.h"

#include "files/drawing_context.h"
#include "files/normal_image.h"
#include "model/settings.h"
#include "files/sprite_store.h"
#include "files/template_image.h"

namespace {

int iconPixels(int size)
{
    return size == SPRITE_SIZE_16x16 ? 16 : 32;
}

// Canvas side in pixels on which the parts of a sprite are laid out before
// scaling: 32 for 1 x 1, 64 for sprites of up to 2 x 2 parts, 0 for sizes
// that get no icon.
int iconCanvasPixels(int width, int height)
{
    if (width == 1 && height == 1) {
        return 32;
    }
    if (width >= 1 && width <= 2 && height >= 1 && height <= 2) {
        return 64;
    }
    return 0;
}

// Where part (cx, cy) lands on the canvas: part (0, 0) is the bottom-right
// cell; a sprite one part wide or high is centred on the 64 canvas.
int partOffset(int part, int parts, int canvas)
{
    if (parts == 1 && canvas == 64) {
        return 16;
    }
    return (parts - 1 - part) * 32;
}

// The square on which the parts of a sprite are laid out before scaling.
struct IconCanvas {
    int side;
    std::vector<Rgb> pixels;
    Rgb& at(int x, int y) { return pixels[std::size_t(y) * side + x]; }
    const Rgb& at(int x, int y) const { return pixels[std::size_t(y) * side + x]; }
};

// Copies a 32 x 32 RGB picture onto the canvas at (left, top), leaving out
// its transparent (magenta) pixels.
void paintPart(IconCanvas& canvas, const std::uint8_t* rgb, int left, int top)
{
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const std::uint8_t* p = &rgb[(std::size_t(y) * 32 + x) * 3];
            if (p[0] != 0xFF || p[1] != 0x00 || p[2] != 0xFF) {
                canvas.at(left + x, top + y) = Rgb{p[0], p[1], p[2]};
            }
        }
    }
}

// The opaque average of the block x block canvas pixels from (left, top).
Rgba averageOf(const IconCanvas& canvas, int left, int top, int block)
{
    unsigned red = 0, green = 0, blue = 0;
    for (int dy = 0; dy < block; ++dy) {
        for (int dx = 0; dx < block; ++dx) {
            const Rgb& c = canvas.at(left + dx, top + dy);
            red += c.red;
            green += c.green;
            blue += c.blue;
        }
    }
    const unsigned count = unsigned(block * block);
    return Rgba{std::uint8_t(red / count), std::uint8_t(green / count), std::uint8_t(blue / count), 0xFF};
}

} // namespace

GameSprite::GameSprite(SpriteStore& store) : store_(store) {}

GameSprite::~GameSprite() = default;

std::uint32_t GameSprite::pictureIndex(int cx, int cy, int layer, int px, int py) const
{
    return ((((std::uint32_t(py) * patternX + px) * layers + layer) * height + cy) * width) + cx;
}

std::uint32_t GameSprite::reduceIndex(std::uint32_t index) const
{
    if (index < pictureCount) {
        return index;
    }
    return pictureCount <= 1 ? 0 : index % pictureCount;
}

GameSprite::NormalImage* GameSprite::imageAt(std::uint32_t index) const
{
    if (pictureCount == 0) {
        return nullptr;
    }
    index = reduceIndex(index);
    // The list can be short when Tibia.dat ended inside this object.
    return index < images.size() ? images[index] : nullptr;
}

std::uint32_t GameSprite::getHardwareId(int subtype, int cx, int cy, int layer, int px, int py)
{
    NormalImage* image = pictureAt(subtype, cx, cy, layer, px, py);
    return image ? image->getHardwareId() : 0;
}

GameSprite::NormalImage* GameSprite::pictureAt(int subtype, int cx, int cy, int layer, int px, int py) const
{
    const std::uint32_t index = subtype >= 0 && width == 1 && height == 1 ? std::uint32_t(subtype)
                                                                           : pictureIndex(cx, cy, layer, px, py);
    return imageAt(index);
}

std::uint32_t GameSprite::getHardwareId(int cx, int cy, const Outfit& outfit)
{
    if (pictureCount == 0) {
        return 0;
    }
    const std::uint32_t index = reduceIndex(((2u * layers) * height + cy) * width + cx);
    if (layers > 1) {
        return getTemplateImage(index, outfit).getHardwareId();
    }
    NormalImage* image = imageAt(index);
    return image ? image->getHardwareId() : 0;
}

GameSprite::TemplateImage& GameSprite::getTemplateImage(std::uint32_t pictureIndex, const Outfit& outfit)
{
    const OutfitColours colours = validOutfitColours({outfit.lookHead, outfit.lookBody, outfit.lookLegs, outfit.lookFeet});
    for (const auto& image : outfitImages_) {
        if (image->pictureIndex() == pictureIndex && image->colours() == colours) {
            return *image;
        }
    }
    outfitImages_.push_back(std::make_unique<TemplateImage>(*this, pictureIndex, colours));
    return *outfitImages_.back();
}

void GameSprite::drawTo(DrawingContext& context, int size, int x, int y, int width, int height)
{
    const int pixels = iconPixels(size);
    const int drawWidth = width == -1 ? pixels : width;
    const int drawHeight = height == -1 ? pixels : height;
    if (const PixelImage* icon = createIcon(size)) {
        context.copyRectangle(*icon, x, y, drawWidth, drawHeight);
    } else {
        context.fillRectangle(Rgb{0xFF, 0x00, 0x00}, x, y, drawWidth, drawHeight);
    }
}

void GameSprite::unloadIcons()
{
    smallIcon_.reset();
    largeIcon_.reset();
}

const PixelImage* GameSprite::createIcon(int size)
{
    std::unique_ptr<PixelImage>& icon = size == SPRITE_SIZE_16x16 ? smallIcon_ : largeIcon_;
    if (!icon) {
        icon = buildIcon(size);
        if (icon) {
            store_.addToIconCleanupQueue(*this);
        }
    }
    return icon.get();
}

std::unique_ptr<PixelImage> GameSprite::buildIcon(int size)
{
    const int canvasPixels = iconCanvasPixels(width, height);
    if (canvasPixels == 0) {
        return nullptr;
    }
    const auto background = static_cast<std::uint8_t>(settings().getInteger(SettingId::ICON_BACKGROUND));
    IconCanvas canvas{canvasPixels, std::vector<Rgb>(std::size_t(canvasPixels) * canvasPixels,
                                                     Rgb{background, background, background})};
    for (int layer = 0; layer < layers; ++layer) {
        for (int cy = 0; cy < height; ++cy) {
            for (int cx = 0; cx < width; ++cx) {
                NormalImage* image = imageAt(pictureIndex(cx, cy, layer, 0, 0));
                if (PixelBuffer rgb = image ? image->getRgbData() : nullptr) {
                    paintPart(canvas, rgb.get(), partOffset(cx, width, canvasPixels),
                              partOffset(cy, height, canvasPixels));
                }
            }
        }
    }

    const int pixels = iconPixels(size);
    auto result = std::make_unique<PixelImage>(pixels, pixels);
    // The small icon samples a 2 x 2 block at each step; the large one
    // averages the whole block.
    const int step = canvasPixels / pixels;
    const int block = size == SPRITE_SIZE_16x16 ? 2 : step;
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            result->at(x, y) = averageOf(canvas, step * x, step * y, block);
        }
    }
    return result;
}
