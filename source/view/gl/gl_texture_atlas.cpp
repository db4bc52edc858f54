/*
 * Packs sprite pictures into page textures and names each by a handle that also tells its place:
 * handle - 1 divided by the cells of a page gives the page, the remainder the cell. add takes a
 * freed handle before a new one, stores the average colour and uploads the bordered picture.
 * remove only puts the handle up for reuse and counts the removal; placement turns a handle back
 * into texture coordinates.
 */
#include "view/gl/gl_texture_atlas.h"

#include "view/gl/gl_empty_texture.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>

namespace {

// The picture with its edge pixels repeated once all around.
std::array<std::uint8_t, GlTextureAtlas::cellSize * GlTextureAtlas::cellSize * 4> padded(const std::uint8_t* rgba)
{
    constexpr int size = GlTextureAtlas::cellSize;
    std::array<std::uint8_t, size * size * 4> cell{};
    for (int y = 0; y < size; ++y) {
        // Row 0 of the cell repeats picture row 0 and row 33 repeats row 31; clamping both axes
        // fills the corners too.
        const int sourceY = std::clamp(y - 1, 0, 31);
        for (int x = 0; x < size; ++x) {
            const int sourceX = std::clamp(x - 1, 0, 31);
            std::copy_n(rgba + (sourceY * 32 + sourceX) * 4, 4, &cell[(y * size + x) * 4]);
        }
    }
    return cell;
}

// Each colour weighed by its alpha, so that the transparent pixels around a
// sprite add nothing to its colour but lower its alpha.
Rgba averageOf(const std::uint8_t* rgba)
{
    std::uint64_t red = 0, green = 0, blue = 0, alpha = 0;
    for (int i = 0; i < 32 * 32; ++i) {
        const std::uint64_t a = rgba[i * 4 + 3];
        red += rgba[i * 4] * a;
        green += rgba[i * 4 + 1] * a;
        blue += rgba[i * 4 + 2] * a;
        alpha += a;
    }
    // A wholly transparent picture has no weights to divide by.
    if (alpha == 0) {
        return {};
    }
    // For a picture half opaque with red 200 and half transparent, red stays 200 and alpha is 512
    // * 255 / 1024 = 127.
    return {std::uint8_t(red / alpha), std::uint8_t(green / alpha), std::uint8_t(blue / alpha),
            std::uint8_t(alpha / (32 * 32))};
}

} // namespace

GlTextureAtlas::~GlTextureAtlas()
{
    if (!pages_.empty()) {
        glDeleteTextures(GLsizei(pages_.size()), pages_.data());
    }
}

void GlTextureAtlas::makeFirstPage()
{
    if (pages_.empty()) {
        addEmptyPage(pages_, pageSize, GL_LINEAR);
    }
}

std::uint32_t GlTextureAtlas::add(const std::uint8_t* rgba)
{
    std::uint32_t handle = 0;
    if (!freeHandles_.empty()) {
        handle = freeHandles_.back();
        freeHandles_.pop_back();
        // Grown only when a handle is given again; handles beyond the end read as generation 0.
        if (generations_.size() <= handle) {
            generations_.resize(handle + 1);
        }
        ++generations_[handle];
    } else {
        // A page holds 60 * 60 = 3600 cells, so handle 3601 is the first to need a second page. On
        // failure nextHandle_ stays, and the next add tries again.
        if ((nextHandle_ - 1) / cellsPerPage >= pages_.size() && !addEmptyPage(pages_, pageSize, GL_LINEAR)) {
            return 0;
        }
        handle = nextHandle_++;
    }
    if (averages_.size() <= handle) {
        averages_.resize(handle + 1);
    }
    averages_[handle] = averageOf(rgba);
    const std::uint32_t cell = (handle - 1) % cellsPerPage;
    const auto pixels = padded(rgba);
    glBindTexture(GL_TEXTURE_2D, pages_[(handle - 1) / cellsPerPage]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(cell % cellsPerRow * cellSize), GLint(cell / cellsPerRow * cellSize),
                    cellSize, cellSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return handle;
}

void GlTextureAtlas::remove(std::uint32_t handle)
{
    if (handle != 0 && handle < nextHandle_) {
        freeHandles_.push_back(handle);
        ++removals_;
    }
}

GlTextureAtlas::Placement GlTextureAtlas::placement(std::uint32_t handle) const
{
    const std::uint32_t page = (handle - 1) / cellsPerPage;
    if (handle == 0 || page >= pages_.size()) {
        return {};
    }
    const std::uint32_t cell = (handle - 1) % cellsPerPage;
    const float unit = 1.0f / pageSize;
    // The added 1 steps over the border: handle 62 is cell 61, column 1 of row 1, so its left edge
    // is (34 + 1) / 2048.
    const float left = float(cell % cellsPerRow * cellSize + 1) * unit;
    const float top = float(cell / cellsPerRow * cellSize + 1) * unit;
    return {pages_[page], left, top, left + 32 * unit, top + 32 * unit};
}
