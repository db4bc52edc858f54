#pragma once
// Where the map renderer draws one frame. Coordinates are map pixels with y
// growing downwards; one canvas pixel shows zoom map pixels. The OpenGL
// target batches what it is given into vertex arrays in drawing order; tests
// record it.
#include "files/pixel_image.h"

#include <cstdint>
#include <vector>

class FloorBlockDrawings;
class TileColourChunks;
struct KeptSquare;

class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    // Clears the view of width x height canvas pixels to black and projects
    // zoom map pixels onto each canvas pixel.
    virtual void beginFrame(int width, int height, double zoom) = 0;
    // A 32 x 32 square at (x, y) showing a texture of the sprite store, the
    // colour modulating it.
    virtual void texturedSquare(std::uint32_t texture, int x, int y, Rgba colour) = 0;
    // An untextured rectangle from (x, y) to (x + width, y + height).
    virtual void flatRectangle(int x, int y, int width, int height, Rgba colour) = 0;
    // A picture of image.width() x image.height() squares of 32 x 32 map
    // pixels from (x, y), each in the colour of its pixel (alpha blended like
    // the other squares).
    virtual void colourPicture(int x, int y, const PixelImage& image) = 0;
    // A line one canvas pixel wide; stippled lines show 4 of every 16 pixels.
    virtual void line(int x1, int y1, int x2, int y2, Rgba colour, bool stippled) = 0;
    // The map's own layer of the frame (its floors, shade and previews) lies
    // between these, drawn for a view scrolled to (scrollX, scrollY) map
    // pixels. A target may keep the layer as pictures of the map and draw
    // again only the parts whose drawing changed. inputs is the digest of
    // what the layer is drawn from (see map_layer_inputs.h); false when the
    // target still holds the layer of those inputs and shows it again: then
    // the layer is not drawn before endMapLayer. contentInputs leaves out the
    // changes that marked their floor blocks (see mapContentInputs).
    virtual bool beginMapLayer(int scrollX, int scrollY, std::uint64_t inputs, std::uint64_t contentInputs)
    {
        (void)scrollX;
        (void)scrollY;
        (void)inputs;
        (void)contentInputs;
        return true;
    }
    // cellsWalked: the map's cells the layer was drawn from by walking them
    // (the rest came from kept drawings), what the frame already spent on it.
    virtual void endMapLayer(long cellsWalked) { (void)cellsWalked; }
    // What the floor blocks drew into the map layer being drawn, kept from
    // frame to frame (see floor_block_drawings.h); none for a target that
    // keeps none or does not gather this layer.
    virtual FloorBlockDrawings* floorBlockDrawings() { return nullptr; }
    // The squares a floor block drew in an earlier frame (in map pixels of
    // the map), laid in their order for the view scrolled to (scrollX,
    // scrollY) as texturedSquare and flatRectangle would: those the zoom
    // hides left out unless withItems; recorded when the block was drawn
    // anew in this frame.
    virtual void keptSquares(const std::vector<KeptSquare>& squares, bool withItems, bool recorded, int scrollX,
                             int scrollY);
    // The pictures a view drawn a colour a tile keeps from frame to frame
    // (see tile_colour_chunks.h), none for a target that draws every frame
    // anew.
    virtual TileColourChunks* tileColourChunks() { return nullptr; }
    // A colour picture kept from frame to frame under the key, drawn like
    // colourPicture: a target may keep what it made of it and make that
    // again only when the version changed.
    virtual void keptColourPicture(int x, int y, const PixelImage& image, std::uint64_t key, std::uint64_t version)
    {
        (void)key;
        (void)version;
        colourPicture(x, y, image);
    }
    // Draws whatever is still batched; the frame is complete afterwards.
    virtual void endFrame() = 0;
};
