#include "view/gl/gl_map_layer_cache.h"

#include "view/gl/gl_empty_texture.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Enough for two full views of a large screen at any zoom.
constexpr std::size_t keptEntries = 600;

void deleteTexture(std::uint32_t texture)
{
    const GLuint name = texture;
    glDeleteTextures(1, &name);
}

} // namespace

GlMapLayerCache::~GlMapLayerCache()
{
    for (const auto& [key, entry] : entries_) {
        deleteTexture(entry.texture);
    }
}

GlMapLayerCache::Entry& GlMapLayerCache::entry(double zoom, int column, int row)
{
    Entry& entry = entries_[{zoom, column, row}];
    entry.lastFrame = frame_;
    return entry;
}

std::uint32_t GlMapLayerCache::textureOf(Entry& entry)
{
    if (entry.texture == 0) {
        entry.texture = makeEmptyTexture(chunkPixels, chunkPixels, GL_NEAREST);
    }
    return entry.texture;
}

bool GlMapLayerCache::picturesCover(double zoom, double left, double top, double right, double bottom) const
{
    const double size = chunkPixels * zoom;
    for (int column = int(std::floor(left / size)); column * size < right; ++column) {
        for (int row = int(std::floor(top / size)); row * size < bottom; ++row) {
            const auto found = entries_.find({zoom, column, row});
            if (found == entries_.end() || found->second.texture == 0) {
                return false;
            }
        }
    }
    return true;
}

void GlMapLayerCache::nextFrame()
{
    ++frame_;
    if (entries_.size() <= keptEntries) {
        return;
    }
    // Only the chunks of the last frames stay.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastFrame > 2) {
            deleteTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
