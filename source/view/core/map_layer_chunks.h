#pragma once
// The map's own layer of a frame (floors, shade, previews) cut into square
// chunks fixed on the map, each with what is drawn in it and a hash of that.
// A target that keeps a picture of each chunk redraws a chunk only when its
// hash changed: scrolling draws only the chunks that came into view, an edit
// or a selection only the chunks it shows in, and nothing has to tell the
// view what changed, since the drawing itself is compared. Only a frame
// whose inputs all stayed the same (map_layer_inputs.h) is not walked at
// all: the chunks of the last one are shown again.
#include "files/pixel_image.h"

#include <cstdint>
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

class MapLayerChunks {
public:
    struct Chunk {
        int column = 0;
        int row = 0;
        std::uint64_t hash = 0;
        // In drawing order; untextured rectangles cut to the chunk.
        std::vector<LayerSquare> squares;
    };

    // A frame whose view shows map pixels from (left, top), width x height of
    // them, cut into chunks of chunkSize map pixels a side.
    void begin(int left, int top, int width, int height, double chunkSize);
    // A square in map pixels of the view (the scroll not added).
    void add(LayerSquare square)
    {
        square.x += left_;
        square.y += top_;
        if (square.width > 0 && square.height > 0) {
            squares_.push_back(square);
        }
    }
    // Everything is added: the squares are cut into the chunks.
    void end();
    // The chunks of the view that something is drawn in.
    std::vector<const Chunk*> drawnChunks() const;
    // Of the chunks given, those nearest the middle of the view whose
    // squares together stay within the budget, and always the nearest one:
    // the chunks to make pictures of in a frame that cannot make them all.
    std::vector<const Chunk*> nearestWithin(std::vector<const Chunk*> chunks, std::size_t squareBudget) const;
    double chunkSize() const { return chunkSize_; }

private:
    void addTo(Chunk& chunk, const LayerSquare& square);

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
    // Everything added, in drawing order (map pixels of the map), until
    // it is cut into the chunks.
    std::vector<LayerSquare> squares_;
};
