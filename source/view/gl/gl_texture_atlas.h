#pragma once
// The sprite textures of the map view, packed into a few large OpenGL
// textures (pages, named by glGenTextures) so that a frame can draw runs of
// different sprites with one call. Each 32 x 32 picture takes a cell with a
// border of one pixel that repeats its edge, so filtering never reaches a
// neighbour. A picture is known by its handle, never 0.
#include "files/pixel_image.h"

#include <cstdint>
#include <vector>

class GlTextureAtlas {
public:
    static constexpr int pageSize = 2048;
    static constexpr int cellSize = 34;
    static constexpr int cellsPerRow = pageSize / cellSize;
    static constexpr int cellsPerPage = cellsPerRow * cellsPerRow;

    // Where a picture lies: its page's texture and its corners in texture
    // coordinates.
    struct Placement {
        std::uint32_t texture = 0;
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
    };

    GlTextureAtlas() = default;
    // Deletes the pages; needs the context current.
    ~GlTextureAtlas();
    GlTextureAtlas(const GlTextureAtlas&) = delete;
    GlTextureAtlas& operator=(const GlTextureAtlas&) = delete;

    // Uploads a 32 x 32 RGBA picture; 0 when no page could be made.
    std::uint32_t add(const std::uint8_t* rgba);
    // Makes the page the first picture goes to, when there is none yet:
    // the driver clears a page when it is made, which costs a frame's time.
    void makeFirstPage();
    // Frees the picture's cell for the next one.
    void remove(std::uint32_t handle);
    Placement placement(std::uint32_t handle) const;
    // How often the handle was given to another picture: a picture of the
    // map drawn from it is stale once this changed.
    std::uint32_t generation(std::uint32_t handle) const
    {
        return handle < generations_.size() ? generations_[handle] : 0;
    }
    // The colour the picture shows on average, its alpha the share of it
    // that is not transparent: what a tile of it looks like from afar.
    Rgba averageColour(std::uint32_t handle) const
    {
        return handle < averages_.size() ? averages_[handle] : Rgba{};
    }
    std::size_t pageCount() const { return pages_.size(); }
    // How many pictures were removed so far: a drawing that names handles
    // holds only while this stays the same.
    std::uint64_t removals() const { return removals_; }

private:
    std::vector<std::uint32_t> pages_;
    // Cells never used yet come after every page's freed ones.
    std::vector<std::uint32_t> freeHandles_;
    std::uint32_t nextHandle_ = 1;
    // By handle, for the handles given again.
    std::vector<std::uint32_t> generations_;
    // By handle.
    std::vector<Rgba> averages_;
    std::uint64_t removals_ = 0;
};
