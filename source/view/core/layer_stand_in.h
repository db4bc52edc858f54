#pragma once
// What a chunk of the map layer shows while its picture is still to be made
// (in the frames right after a change of zoom, in a view just opened, after
// an edit over most of the view): each tile in one colour, the squares drawn
// over it composed in drawing order as blending would, a textured square in
// the average colour of its texture. Composing it is one pass over the
// squares, where drawing them costs a quad each: the frame stays short while
// the chunk pictures are made a few a frame.
#include "files/pixel_image.h"
#include "view/core/map_layer_chunks.h"

#include <cstdint>
#include <functional>
#include <vector>

class LayerStandIn {
public:
    // For the tiles under the map pixels from (left, top) of the map, width
    // x height of them; black where nothing is painted.
    LayerStandIn(int left, int top, int width, int height);

    // Lays the square over the tiles whose centres it covers: an untextured
    // one in its colour, a textured one in its texture's average colour
    // modulated by its colour.
    void paint(const LayerSquare& square, Rgba textureAverage);
    // The same for the tiles whose centres lie within the map pixels from
    // (left, top) to (right, bottom): a chunk's squares over its own tiles.
    void paintWithin(const LayerSquare& square, Rgba textureAverage, double left, double top, double right,
                     double bottom);
    // Each chunk's squares over its own tiles, chunk after chunk, with the
    // average colour of each texture: bands of rows are composed side by
    // side on the cores, each pixel from the squares over it in their order.
    void paintChunks(const std::vector<const MapLayerChunks::Chunk*>& chunks, double chunkSize,
                     const std::function<Rgba(std::uint32_t)>& textureAverage);

    // A pixel a tile, every pixel opaque.
    const PixelImage& image() const { return image_; }
    // The map pixels of the map where the first pixel's tile begins.
    int left() const { return column0_ * 32; }
    int top() const { return row0_ * 32; }

private:
    // paintWithin for the rows of the image from firstRow to before endRow.
    void paintRowsWithin(const LayerSquare& square, Rgba textureAverage, double left, double top, double right,
                         double bottom, int firstRow, int endRow);

    int column0_;
    int row0_;
    PixelImage image_;
};
