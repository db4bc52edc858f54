#pragma once
// The pictures of the map layer's chunks, kept from frame to frame (and
// shared by the views of one OpenGL context): a place in a large texture for
// each chunk of a zoom with the hash of what it shows. Many pictures share a
// texture: a software renderer spends more on changing the texture between
// two quads than on drawing a chunk's pixels. Kept by zoom, the pictures of a zoom
// the view returns to are still there, two views at different zooms never
// draw over each other's, and the pictures of the last zoom shown whole stand
// in, scaled, for those of a new zoom until they are made. Needs the context
// current while it lives.
#include "view/core/floor_block_drawings.h"
#include "view/core/map_layer_chunks.h"
#include "view/core/tile_colour_chunks.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

class GlMapLayerCache {
public:
    // Canvas pixels of a chunk's side.
    static constexpr int chunkPixels = 128;

    // The squares of the chunks a frame makes pictures of, at least one
    // chunk: what keeps a frame that has many to make short. The chunks
    // still without a picture show their stand-in until a later frame
    // makes it.
    static constexpr std::size_t defaultSquaresMadePerFrame = 4000;

    explicit GlMapLayerCache(std::size_t squaresMadePerFrame = defaultSquaresMadePerFrame)
        : squaresMadePerFrame_(squaresMadePerFrame)
    {
    }
    ~GlMapLayerCache();
    GlMapLayerCache(const GlMapLayerCache&) = delete;
    GlMapLayerCache& operator=(const GlMapLayerCache&) = delete;

    // A picture's place: one of the squares of a page. A page holds the
    // chunks of a large view in a few textures and is quickly made.
    static constexpr int pagePixels = 1024;
    static constexpr int slotPixels = chunkPixels;
    static constexpr int slotsPerRow = pagePixels / slotPixels;
    static constexpr int slotsPerPage = slotsPerRow * slotsPerRow;

    struct Entry {
        // The page holding the picture, 0 before it has one.
        std::uint32_t texture = 0;
        int slot = -1;
        std::uint64_t hash = 0;
        long lastFrame = 0;
        // The picture's corner in its page, in texels.
        int left() const { return slot % slotsPerPage % slotsPerRow * slotPixels; }
        int top() const { return slot % slotsPerPage / slotsPerRow * slotPixels; }
    };
    // The entry of the chunk at the zoom, made (without a picture) when new;
    // used now.
    Entry& entry(double zoom, int column, int row);
    // The page of the entry's picture, given a place when it has none.
    std::uint32_t textureOf(Entry& entry);
    // Makes the page the first pictures go to, when there is none yet: the
    // driver clears a page when it is made.
    void makeFirstPage();
    // Each entry of the zoom that has a picture, with its column and row;
    // used now.
    template <typename Visit>
    void forEachPicture(double zoom, Visit visit)
    {
        auto it = entries_.lower_bound({zoom, INT_MIN, INT_MIN});
        for (; it != entries_.end() && std::get<0>(it->first) == zoom; ++it) {
            if (it->second.texture != 0) {
                it->second.lastFrame = frame_;
                visit(std::get<1>(it->first), std::get<2>(it->first), it->second);
            }
        }
    }
    // Whether pictures of the zoom cover all of the map pixels from (left,
    // top) to (right, bottom).
    bool picturesCover(double zoom, double left, double top, double right, double bottom) const;
    // The zoom of the last frame whose chunks all showed their own
    // pictures, 0 before one.
    double wholeZoom() const { return wholeZoom_; }
    void setWholeZoom(double zoom) { wholeZoom_ = zoom; }
    // A frame begins: entries left unused for a while go with their
    // textures once there are more than the cache keeps.
    void nextFrame();
    // The chunks of the frame being drawn, kept here for their storage.
    MapLayerChunks& layer() { return layer_; }
    // The inputs (see map_layer_inputs.h) of the chunks in layer() when all
    // of them have their pictures, none else: a frame of the same inputs
    // shows those pictures again without the map being walked.
    const std::optional<std::uint64_t>& wholeLayerInputs() const { return wholeLayerInputs_; }
    void setWholeLayerInputs(std::optional<std::uint64_t> inputs) { wholeLayerInputs_ = inputs; }
    std::size_t squaresMadePerFrame() const { return squaresMadePerFrame_; }
    // What is left of that budget in a frame that walked this many cells of
    // the map: a frame that walked a whole view (a view just opened, an
    // edit) makes a quarter of it, and the frames after it, which lay what
    // the blocks drew from their kept drawings, make the rest.
    std::size_t squaresMadeAfterWalking(long cellsWalked) const;
    // Cells whose walk costs a frame about what making three quarters of
    // its budget of squares does.
    static constexpr long cellsWalkedPerFrame = 100000;

    // What the floor blocks drew into the layer, while the atlas has
    // removed as many pictures as it had when they were drawn: the squares
    // name atlas handles.
    FloorBlockDrawings& blockDrawings(std::uint64_t atlasRemovals);
    // The pictures of views drawn a colour a tile, and the textures they are
    // shown from: a texture by the picture's key, with the version it holds.
    TileColourChunks& colourChunks() { return colourChunks_; }
    struct KeptPicture {
        std::uint32_t texture = 0;
        std::uint64_t version = 0;
        long lastFrame = 0;
    };
    // The kept picture of the key, new (without a texture) the first time;
    // used in this frame.
    KeptPicture& keptPicture(std::uint64_t key);
    // A frame of kept pictures ended: textures left unused for a while go
    // once there are more than a view needs.
    void keptPicturesShown();

private:
    std::size_t squaresMadePerFrame_;
    // A place freed for the next picture.
    void release(Entry& entry);

    std::map<std::tuple<double, int, int>, Entry> entries_;
    std::vector<std::uint32_t> pages_;
    std::vector<int> freeSlots_;
    int nextSlot_ = 0;
    long frame_ = 0;
    double wholeZoom_ = 0;
    MapLayerChunks layer_;
    std::optional<std::uint64_t> wholeLayerInputs_;
    FloorBlockDrawings blockDrawings_;
    std::uint64_t blockDrawingsRemovals_ = 0;
    TileColourChunks colourChunks_;
    std::map<std::uint64_t, KeptPicture> keptPictures_;
    long keptFrame_ = 0;
};
