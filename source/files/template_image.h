#pragma once
// One outfit picture coloured with a creature's head, body, legs and feet
// colours.
#include "files/game_sprite_image.h"

class GameSprite::TemplateImage : public GameSprite::Image {
public:
    TemplateImage(GameSprite& sprite, std::uint32_t pictureIndex, const OutfitColours& colours);
    ~TemplateImage() override;

    PixelBuffer getRgbData() override;
    PixelBuffer getRgbaData() override;

    std::uint32_t pictureIndex() const { return pictureIndex_; }
    const OutfitColours& colours() const { return colours_; }

private:
    // The base picture coloured through its template picture, in RGB (3
    // bytes a pixel) or RGBA (4).
    PixelBuffer colouredPixels(int bytesPerPixel);

    GameSprite& sprite_;
    std::uint32_t pictureIndex_;
    OutfitColours colours_;
};
