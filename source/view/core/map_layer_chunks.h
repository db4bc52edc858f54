#pragma once
// The map's own layer of a frame (floors, shade, previews) cut into square
// chunks fixed on the map, each with what is drawn in it and a hash of that.
// A target that keeps a picture of each chunk redraws a chunk only when its
// hash changed: scrolling draws only the chunks that came into view, an edit
// or a selection only the chunks it shows in, and nothing has to tell the
// view what changed, since the drawing itself is compared. A frame after an
// edit that marked its floor blocks, of the same view, cuts again only the
// chunks the changed blocks' squares fall into, old or new. Only a frame
// whose inputs all stayed the same (map_layer_inputs.h) is not walked at
// all: the chunks of the last one are shown again.
#include "files/pixel_image.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A square or rectangle of the layer, in map pixels of the map (the scroll
// added back), a texture of 0 untextured. The texture's generation tells a
// texture name given to another picture from the one it had.
struct LayerSquare {
    std::uint32_t texture = 0;
    std::uint32_t generation = 0;
    int x = 0;
    int y = 0;
    int width = 32;
    int height = 32;
    Rgba colour;

    friend bool operator==(const LayerSquare&, const LayerSquare&) = default;
};

// A square a floor block drew, kept from frame to frame (see
// floor_block_drawings.h), in map pixels of the map.
struct KeptSquare {
    LayerSquare square;
    // An item or creature the zoom hides.
    bool hiddenWhenZoomed = false;
};

class MapLayerChunks {
public:
    struct Chunk {
        int column = 0;
        int row = 0;
        std::uint64_t hash = 0;
        // In drawing order; untextured rectangles cut to the chunk.
        std::vector<LayerSquare> squares;
    };

    // The names of the pictures' textures given to others: the generation
    // of each texture.
    using Generations = std::function<std::uint32_t(std::uint32_t texture)>;

    // A frame whose view shows map pixels from (left, top), width x height of
    // them, cut into chunks of chunkSize map pixels a side. contentInputs,
    // when given, says what the layer is drawn from but for the floor blocks
    // the map marked changed (see mapContentInputs): a frame of the same
    // view and content inputs as the last one keeps the chunks no changed
    // block's squares, old or new, fall into, and cuts only the others.
    void begin(int left, int top, int width, int height, double chunkSize,
               std::optional<std::uint64_t> contentInputs = std::nullopt);
    // A square in map pixels of the view (the scroll not added).
    void add(LayerSquare square)
    {
        square.x += left_;
        square.y += top_;
        if (square.width > 0 && square.height > 0) {
            addDirect(square);
        }
    }
    // The kept squares of a floor block, those the zoom hides left out
    // unless withItems; recorded when the block was drawn anew in this frame.
    // Only noted here: end() lays them into the chunks, a row of chunks a
    // core.
    void addKept(const std::vector<KeptSquare>* squares, bool withItems, bool recorded)
    {
        Run run{squares, withItems, 0, 0, recorded, {}};
        if (keeping_ && !recorded) {
            // As the last frame laid it: its extent is the same.
            if (runs_.size() < previousRuns_.size()) {
                run.extent = previousRuns_[runs_.size()].extent;
            }
        } else if (keeping_) {
            run.extent = keptExtent(run);
        }
        runs_.push_back(run);
    }
    // Everything is added: the squares are cut into the chunks.
    void end(const Generations& generations = {});
    // The chunks the last end() cut anew.
    std::size_t chunksCut() const { return chunksCut_; }
    // The chunks of the view that something is drawn in.
    std::vector<const Chunk*> drawnChunks() const;
    // Of the chunks given, those nearest the middle of the view whose
    // squares together stay within the budget, and always the nearest one:
    // the chunks to make pictures of in a frame that cannot make them all.
    std::vector<const Chunk*> nearestWithin(std::vector<const Chunk*> chunks, std::size_t squareBudget) const;
    double chunkSize() const { return chunkSize_; }

private:
    // The map pixels a run's squares cover, from (left, top) to before
    // (right, bottom).
    struct Extent {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        void include(const LayerSquare& square)
        {
            if (right <= left) {
                *this = {square.x, square.y, square.x + square.width, square.y + square.height};
                return;
            }
            left = std::min(left, square.x);
            top = std::min(top, square.y);
            right = std::max(right, square.x + square.width);
            bottom = std::max(bottom, square.y + square.height);
        }
        bool empty() const { return right <= left; }
    };
    // What one call added, in drawing order: a floor block's kept squares,
    // or squares added one by one (direct_ from first, count of them).
    struct Run {
        const std::vector<KeptSquare>* kept = nullptr;
        bool withItems = false;
        std::size_t first = 0;
        std::size_t count = 0;
        bool recorded = false;
        Extent extent;
    };
    void addDirect(const LayerSquare& square)
    {
        if (runs_.empty() || runs_.back().kept) {
            runs_.push_back({nullptr, false, direct_.size(), 0, false, {}});
        }
        Run& run = runs_.back();
        direct_.push_back(square);
        ++run.count;
        run.extent.include(square);
    }
    static bool laid(const KeptSquare& kept, bool withItems)
    {
        return (!kept.hiddenWhenZoomed || withItems) && kept.square.width > 0 && kept.square.height > 0;
    }
    static Extent keptExtent(const Run& run);
    void cutAll(const Generations& generations);
    // Whether the chunks kept from the last frame serve this one but for
    // those cut again: false when the runs do not match the last frame's.
    bool cutChanged(const Generations& generations);
    bool changed(const Run& run, const Run& previous) const;
    void markChunksOf(const Extent& extent, std::vector<bool>& marked) const;
    void addTo(Chunk& chunk, const LayerSquare& square);

    // The view and content inputs of the last frame ended; keeping_ while
    // this frame's are the same.
    struct View {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        double chunkSize = 0;
        std::optional<std::uint64_t> contentInputs;
        friend bool operator==(const View&, const View&) = default;
    };
    std::optional<View> lastView_;
    View view_;
    bool keeping_ = false;
    // Whether end() was called since the last begin().
    bool ended_ = true;
    std::size_t chunksCut_ = 0;
    std::vector<Run> runs_;
    std::vector<Run> previousRuns_;
    std::vector<LayerSquare> direct_;
    std::vector<LayerSquare> previousDirect_;

    double chunkSize_ = 1;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    int firstColumn_ = 0;
    int firstRow_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    // columns_ x rows_, kept from frame to frame for their storage.
    std::vector<Chunk> chunks_;
};
