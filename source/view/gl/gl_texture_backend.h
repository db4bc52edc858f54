#pragma once
// Sprite textures in OpenGL: names from glGenTextures, 32 x 32 RGBA with
// linear filters and clamp-to-edge wrapping. Only called while the map
// view's context is current.
#include "files/texture_backend.h"

class GlTextureBackend : public TextureBackend {
public:
    std::uint32_t create(const std::uint8_t* rgba) override;
    void destroy(std::uint32_t name) override;
};
