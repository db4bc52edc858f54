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
    // The texture name to bind, creating the texture when needed.
    virtual std::uint32_t getHardwareId() = 0;
    // Transparent pixels are 255, 0, 255; none when there are no pixels.
    virtual PixelBuffer getRgbData() = 0;
    // Transparent pixels are 0, 0, 0, 0, coloured ones have alpha 255.
    virtual PixelBuffer getRgbaData() = 0;
    virtual void createGlTexture(std::uint32_t name);
    virtual void unloadGlTexture(std::uint32_t name);

    bool isLoaded() const { return loaded_; }
    std::int64_t lastAccess() const { return lastAccess_; }

protected:
    SpriteStore& store_;
    bool loaded_ = false;
    std::int64_t lastAccess_ = 0;
};
