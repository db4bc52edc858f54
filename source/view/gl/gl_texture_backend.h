#pragma once
// Sprite textures in OpenGL, as cells of the texture atlas: the handles it
// gives are the names the sprite images keep. Only called while the map
// view's context is current; the atlas's pages go with the backend.
#include "files/texture_backend.h"
#include "view/gl/gl_texture_atlas.h"

class GlTextureBackend : public TextureBackend {
public:
    std::uint32_t create(const std::uint8_t* rgba) override { return atlas_.add(rgba); }
    void destroy(std::uint32_t name) override { atlas_.remove(name); }

    const GlTextureAtlas& atlas() const { return atlas_; }
    GlTextureAtlas& atlas() { return atlas_; }

private:
    GlTextureAtlas atlas_;
};
