#include "view/gl/gl_map_layer_cache.h"

#include "view/gl/gl_empty_texture.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Enough for two full views of a large screen at any zoom.
constexpr std::size_t keptEntries = 600;
// Kept colour pictures: the widest view of a large screen with some to spare.
constexpr std::size_t keptColourPictures = 200;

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
    for (const auto& [key, kept] : keptPictures_) {
        deleteTexture(kept.texture);
    }
}

GlMapLayerCache::KeptPicture& GlMapLayerCache::keptPicture(std::uint64_t key)
{
    KeptPicture& kept = keptPictures_[key];
    kept.lastFrame = keptFrame_;
    return kept;
}

void GlMapLayerCache::keptPicturesShown()
{
    ++keptFrame_;
    if (keptPictures_.size() <= keptColourPictures) {
        return;
    }
    for (auto it = keptPictures_.begin(); it != keptPictures_.end();) {
        if (keptFrame_ - it->second.lastFrame > 2) {
            deleteTexture(it->second.texture);
            it = keptPictures_.erase(it);
        } else {
            ++it;
        }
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
