#pragma once
// The seam between the sprite images and OpenGL. The map view installs the
// real backend; it is only called while the view's shared context is current
// (from drawing and from the clean-up pass after a paint), and when a client
// release is unloaded or the store is destroyed. Texture names come from the
// backend (the map view's cells of textures made by glGenTextures), never
// from picture numbers: picture 0 would otherwise become texture 0, which
// means "no texture".
#include <cstdint>

class TextureBackend {
public:
    virtual ~TextureBackend() = default;
    // Uploads a 32 x 32 RGBA picture (4096 bytes, rows from the top) as a new
    // 2D texture with linear filters and clamp-to-edge wrapping; answers its
    // name, 0 when no texture could be made.
    virtual std::uint32_t create(const std::uint8_t* rgba) = 0;
    // Deletes the texture of this name.
    virtual void destroy(std::uint32_t name) = 0;
};
