#pragma once
// A sprite's picture to draw, its texture asked for when it is laid: the
// floor blocks of a frame are recorded side by side on the cores, and the
// textures (made on first use, with the handles the order of asking gives
// them) only on the thread that draws, in the order a frame drawn there
// alone would ask for them; their pictures are decoded side by side before
// that (see preparePicturesOnCores).
#include "files/game_sprite.h"
#include "files/normal_image.h"
#include "model/outfit.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TextureRequest {
public:
    explicit TextureRequest(GameSprite::NormalImage& picture) : picture_(&picture) {}
    // Part (cx, cy) of the outfit's picture, coloured for the outfit.
    TextureRequest(GameSprite& sprite, int cx, int cy, const Outfit& outfit)
        : sprite_(&sprite), outfit_(outfit), cx_(cx), cy_(cy)
    {
    }

    // The texture to draw, made first when it is missing; 0 when the
    // picture has none. Inline: a frame drawn on one thread asks at once.
    std::uint32_t texture() const
    {
        return picture_ ? picture_->getHardwareId() : sprite_->getHardwareId(cx_, cy_, outfit_);
    }

    // The picture asked for, none for an outfit's.
    GameSprite::NormalImage* picture() const { return picture_; }

private:
    GameSprite::NormalImage* picture_ = nullptr;
    GameSprite* sprite_ = nullptr;
    Outfit outfit_;
    int cx_ = 0;
    int cy_ = 0;
};

// Decodes on the cores the pictures of the first count lists' requests
// whose textures are still to be made.
void preparePictures(const std::vector<std::vector<TextureRequest>>& lists, std::size_t count);
