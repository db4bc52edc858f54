#pragma once
// One object of Tibia.dat (an item type or a creature outfit): its size in
// 32 x 32 parts, layers, patterns and frames, its pictures, and the icons the
// palettes show.
#include "files/outfit_colours.h"
#include "files/pixel_image.h"
#include "files/sprite.h"
#include "model/outfit.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class SpriteStore;

class GameSprite : public Sprite {
public:
    class Image;
    class NormalImage;
    class TemplateImage;

    // A GameSprite draws its pictures through the store that holds them.
    explicit GameSprite(SpriteStore& store);
    ~GameSprite() override;
    GameSprite(const GameSprite&) = delete;
    GameSprite& operator=(const GameSprite&) = delete;

    void drawTo(DrawingContext& context, int size, int x, int y, int width = -1, int height = -1) override;
    void unloadIcons() override;

    // The cached icon of this size, built first when missing; none for a
    // sprite of an unsupported size (0, or above 2 parts in a direction).
    const PixelImage* createIcon(int size);

    std::uint8_t getMinimapColour() const { return static_cast<std::uint8_t>(minimapColour & 0xFF); }
    std::uint16_t getDrawHeight() const { return drawHeight; }
    std::pair<std::uint16_t, std::uint16_t> getDrawOffset() const { return {drawOffsetX, drawOffsetY}; }

    // The texture name of a picture: part (cx, cy) of a layer in pattern
    // (px, py). A subtype of 0 or more picks the picture itself on a 1 x 1
    // sprite (fluids and stacks). 0 when the sprite has no such picture.
    std::uint32_t getHardwareId(int subtype, int cx, int cy, int layer, int px, int py);
    // The picture whose texture that is, none when the sprite has no such
    // picture; only reads the sprite.
    NormalImage* pictureAt(int subtype, int cx, int cy, int layer, int px, int py) const;
    // The texture name of the south-facing outfit picture of part (cx, cy),
    // coloured with the outfit when the sprite has a colour template layer.
    std::uint32_t getHardwareId(int cx, int cy, const Outfit& outfit);

    // The picture of this index coloured with the outfit's head, body, legs
    // and feet, made on the first request and kept for the sprite's life.
    TemplateImage& getTemplateImage(std::uint32_t pictureIndex, const Outfit& outfit);

    // Index of part (cx, cy) of a layer in pattern (px, py) of the image list.
    std::uint32_t pictureIndex(int cx, int cy, int layer, int px, int py) const;
    // An index at or past the picture count, reduced into it (0 when the
    // count is 1, else modulo the count).
    std::uint32_t reduceIndex(std::uint32_t index) const;
    // The image at an index reduced into the picture count; none when the
    // sprite has no pictures.
    NormalImage* imageAt(std::uint32_t index) const;

    SpriteStore& store() const { return store_; }
    const std::vector<std::unique_ptr<TemplateImage>>& outfitImages() const { return outfitImages_; }

    // Filled by the Tibia.dat reader.
    std::uint16_t clientId = 0;
    std::uint8_t height = 0;
    std::uint8_t width = 0;
    std::uint8_t layers = 0;
    std::uint8_t patternX = 0;
    std::uint8_t patternY = 0;
    std::uint8_t patternZ = 0;
    std::uint8_t frames = 0;
    std::uint32_t pictureCount = 0;
    std::uint16_t drawHeight = 0;
    std::uint16_t drawOffsetX = 0;
    std::uint16_t drawOffsetY = 0;
    std::uint16_t minimapColour = 0;
    // One per picture in Tibia.dat order; the store owns them.
    std::vector<NormalImage*> images;

private:
    std::unique_ptr<PixelImage> buildIcon(int size);

    SpriteStore& store_;
    std::unique_ptr<PixelImage> smallIcon_;
    std::unique_ptr<PixelImage> largeIcon_;
    std::vector<std::unique_ptr<TemplateImage>> outfitImages_;
};
