#pragma once
// A picture that can become an OpenGL texture: the base of the plain
// Tibia.spr pictures and of the outfit pictures coloured for one creature.
#include "files/game_sprite.h"

#include <cstdint>
#include <memory>

// A new 32 x 32 pixel buffer: 3 bytes a pixel (RGB) or 4 (RGBA), rows from
// the top.
using PixelBuffer = std::unique_ptr<std::uint8_t[]>;
inline constexpr std::size_t SPRITE_PIXEL_COUNT = 32 * 32;
inline constexpr std::size_t RGB_BUFFER_SIZE = SPRITE_PIXEL_COUNT * 3;
inline constexpr std::size_t RGBA_BUFFER_SIZE = SPRITE_PIXEL_COUNT * 4;

class GameSprite::Image {
public:
    explicit Image(SpriteStore& store) : store_(store) {}
    virtual ~Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Deletes the texture when it has not been asked for in a while.
    virtual void cleanTexture(std::int64_t now);
    // The texture name to bind, creating the texture when needed; 0 when
    // there are no pixels or nowhere to make textures.
    virtual std::uint32_t getHardwareId();
    // Transparent pixels are 255, 0, 255; none when there are no pixels.
    virtual PixelBuffer getRgbData() = 0;
    // Transparent pixels are 0, 0, 0, 0, coloured ones have alpha 255.
    virtual PixelBuffer getRgbaData() = 0;
    virtual void createGlTexture();
    virtual void unloadGlTexture();

    bool isLoaded() const { return textureName_ != 0; }
    // The name the backend gave the texture, 0 while there is none.
    std::uint32_t textureName() const { return textureName_; }
    std::int64_t lastAccess() const { return lastAccess_; }

protected:
    SpriteStore& store_;
    std::uint32_t textureName_ = 0;
    std::int64_t lastAccess_ = 0;
};
