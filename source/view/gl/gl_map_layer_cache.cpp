/*
 * Lends slots of shared page textures to chunk pictures and takes them back once their entries are
 * dropped. Looking an entry up stamps it with the current frame but gives it no place; textureOf
 * does that, from the freed slots first. nextFrame advances the frame and lets stale entries go,
 * while the pages stay until the destructor. Colour pictures run beside this with a frame counter
 * and textures of their own.
 */
#include "view/gl/gl_map_layer_cache.h"

#include "view/core/unused_entries.h"
#include "view/gl/gl_empty_texture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Enough for two full views of a large screen at any zoom.
constexpr std::size_t keptEntries = 600;
// Kept colour pictures: the widest view of a large screen with some to spare.
constexpr std::size_t keptColourPictures = 200;

void deleteTexture(std::uint32_t texture)
{
    const GLuint name = texture;
    // glDeleteTextures ignores the name 0, so a kept picture that never got a texture can be
    // passed as well.
    glDeleteTextures(1, &name);
}

} // namespace

GlMapLayerCache::~GlMapLayerCache()
{
    for (const std::uint32_t page : pages_) {
        deleteTexture(page);
    }
    for (const auto& [key, kept] : keptPictures_) {
        deleteTexture(kept.texture);
    }
}

std::size_t GlMapLayerCache::squaresMadeAfterWalking(long cellsWalked) const
{
    // With 50000 cells walked this is 0.5, and a budget of 4000 becomes 4000 * 0.625 = 2500; from
    // 100000 cells on it stays at 1000.
    const double walked = double(std::min(cellsWalked, cellsWalkedPerFrame)) / cellsWalkedPerFrame;
    return std::size_t(double(squaresMadePerFrame_) * (1 - 0.75 * walked));
}

FloorBlockDrawings& GlMapLayerCache::blockDrawings(std::uint64_t atlasRemovals)
{
    if (atlasRemovals != blockDrawingsRemovals_) {
        blockDrawings_.clear();
        blockDrawingsRemovals_ = atlasRemovals;
    }
    return blockDrawings_;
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
    dropUnusedEntries(keptPictures_, keptColourPictures, keptFrame_,
                      [](KeptPicture& kept) { deleteTexture(kept.texture); });
}

GlMapLayerCache::Entry& GlMapLayerCache::entry(double zoom, int column, int row)
{
    Entry& entry = entries_[{zoom, column, row}];
    entry.lastFrame = frame_;
    return entry;
}

std::uint32_t GlMapLayerCache::textureOf(Entry& entry)
{
    if (entry.texture != 0) {
        return entry.texture;
    }
    if (!freeSlots_.empty()) {
        entry.slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // Slots are numbered through all pages, 64 to a page: slot 64 is the first of the second
        // page. When that page can't be made, neither the entry nor nextSlot_ has changed, so a
        // later call tries again.
        if (nextSlot_ / slotsPerPage >= int(pages_.size()) && !addEmptyPage(pages_, pagePixels, GL_NEAREST)) {
            return 0;
        }
        entry.slot = nextSlot_++;
    }
    entry.texture = pages_[std::size_t(entry.slot / slotsPerPage)];
    return entry.texture;
}

void GlMapLayerCache::makeFirstPage()
{
    if (pages_.empty()) {
        addEmptyPage(pages_, pagePixels, GL_NEAREST);
    }
}

void GlMapLayerCache::release(Entry& entry)
{
    if (entry.texture != 0) {
        freeSlots_.push_back(entry.slot);
        // A zero texture marks the entry as without a place, which keeps a second release from
        // freeing the same slot twice.
        entry.texture = 0;
        entry.slot = -1;
    }
}

bool GlMapLayerCache::picturesCover(double zoom, double left, double top, double right, double bottom) const
{
    const double size = chunkPixels * zoom;
    // Rounding down matters left of the origin: at zoom 1, left = -10 gives column -1, where a
    // plain cast would give 0 and skip that chunk. The right and bottom edges are exclusive.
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
    // Only the chunks of the last frames stay.
    dropUnusedEntries(entries_, keptEntries, frame_, [this](Entry& entry) { release(entry); });
}
