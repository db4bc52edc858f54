#pragma once
// One outfit picture coloured with a creature's head, body, legs and feet
// colours. Its texture name comes from a counter that starts above every
// picture id.
#include "files/game_sprite_image.h"

inline constexpr std::uint32_t FIRST_TEMPLATE_TEXTURE_NAME = 0x10000000;

class GameSprite::TemplateImage : public GameSprite::Image {
public:
    TemplateImage(GameSprite& sprite, std::uint32_t pictureIndex, const OutfitColours& colours);
    ~TemplateImage() override;

    std::uint32_t getHardwareId() override;
    PixelBuffer getRgbData() override;
    PixelBuffer getRgbaData() override;
    void createGlTexture(std::uint32_t name) override;
    void unloadGlTexture(std::uint32_t name) override;

    std::uint32_t textureName() const { return textureName_; }
    std::uint32_t pictureIndex() const { return pictureIndex_; }
    const OutfitColours& colours() const { return colours_; }

private:
    // The base picture coloured through its template picture, in RGB (3
    // bytes a pixel) or RGBA (4).
    PixelBuffer colouredPixels(int bytesPerPixel);

    std::uint32_t textureName_ = 0;
    GameSprite& sprite_;
    std::uint32_t pictureIndex_;
    OutfitColours colours_;
};
