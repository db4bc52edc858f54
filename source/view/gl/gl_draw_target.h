#pragma once
// The map renderer's target in OpenGL 1.1's fixed-function pipeline. Quads
// and lines are gathered into vertex arrays in drawing order and sent with
// one glDrawArrays per run of the same atlas page and primitive, so a frame
// costs a call per run rather than one per sprite. Needs a current context.
//
// The software renderers that draw without a graphics card spend a frame on
// its pixels: what adds nothing to the picture is left out. Fully
// transparent texels are dropped before blending; at zoom 1 and closer the
// sprites are sampled without filtering (a texel per pixel or a block of
// them, as pixel art is meant to be seen), only a view zoomed out smooths
// them. Zoomed out, where the sprites are many and small, the map layer is
// drawn from the pictures of its chunks in a layer cache, and only chunks
// whose drawing changed are drawn again; where more changed than a frame
// can draw (a change of zoom), the rest show the pictures of the last zoom
// shown whole, scaled, or else a colour a tile, until later frames have
// drawn them. A frame whose layer's inputs are those of the last layer shown
// whole shows its pictures again and has the map not walked at all.
#include "view/core/draw_target.h"
#include "view/gl/gl_map_layer_cache.h"
#include "view/gl/gl_texture_atlas.h"

#include <cstdint>
#include <map>
#include <vector>

class GlDrawTarget : public DrawTarget {
public:
    // The textures are cells of this atlas.
    explicit GlDrawTarget(const GlTextureAtlas& atlas, GlMapLayerCache* layerCache = nullptr)
        : atlas_(atlas), layerCache_(layerCache)
    {
    }
    ~GlDrawTarget() override;
    GlDrawTarget(const GlDrawTarget&) = delete;
    GlDrawTarget& operator=(const GlDrawTarget&) = delete;

    void beginFrame(int width, int height, double zoom) override;
    void texturedSquare(std::uint32_t texture, int x, int y, Rgba colour) override;
    void flatRectangle(int x, int y, int width, int height, Rgba colour) override;
    void colourPicture(int x, int y, const PixelImage& image) override;
    void line(int x1, int y1, int x2, int y2, Rgba colour, bool stippled) override;
    bool beginMapLayer(int scrollX, int scrollY, std::uint64_t inputs, std::uint64_t contentInputs) override;
    void endMapLayer(long cellsWalked) override;
    FloorBlockDrawings* floorBlockDrawings() override;
    void keptSquares(const std::vector<KeptSquare>& squares, bool withItems, bool recorded, int scrollX,
                     int scrollY) override;
    TileColourChunks* tileColourChunks() override;
    void keptColourPicture(int x, int y, const PixelImage& image, std::uint64_t key, std::uint64_t version) override;
    void endFrame() override;

    // Draw calls sent in the last frame.
    int batchCount() const { return batches_; }
    // Whether the last frame showed all of the map layer as it is; else some
    // of its chunks showed their stand-in, and the next frames make their
    // pictures.
    bool layerComplete() const { return layerComplete_; }

private:
    enum class Primitive { TexturedQuads, FlatQuads, Lines, StippledLines };
    // Starts a new run unless the primitive and texture stay the same.
    void use(Primitive primitive, std::uint32_t texture);
    void vertex(float x, float y, Rgba colour, float u = 0, float v = 0);
    void flush();
    void project(double left, double top, double width, double height);
    void drawSquare(const LayerSquare& square);
    // Draws the chunks into the frame and copies each into its place.
    void drawChunkPictures(const std::vector<const MapLayerChunks::Chunk*>& chunks,
                           const std::vector<const GlMapLayerCache::Entry*>& places);
    // The chunk drawn at (cellX, cellY) of the frame into its place, with
    // the border around it.
    void copyChunkPicture(const GlMapLayerCache::Entry& place, int cellX, int cellY);
    void drawChunkPicture(const MapLayerChunks::Chunk& chunk, int cellX, int cellY);
    // A chunk's picture over size x size map pixels from (left, top) of
    // the view, drawn with the others of its page by drawShownPictures.
    void showChunkPicture(const GlMapLayerCache::Entry& place, double left, double top, double size);
    void drawShownPictures();
    // The pictures of the last zoom shown whole, over the stand-in, for a
    // view at another zoom that is not yet whole (only then).
    void showWholeZoomPictures();
    // The chunks in the colours of their tiles, for want of their pictures.
    void showStandIn(const std::vector<const MapLayerChunks::Chunk*>& chunks, int scrollX, int scrollY);
    // Puts the image into the picture texture, from its corner.
    void uploadPicture(const PixelImage& image);
    // The image as it lies in the bound texture of textureWidth x
    // textureHeight texels, from its corner: a square of 32 x 32 map pixels
    // from (x, y) for each texel, in the texel's colour.
    void drawPictureQuad(int x, int y, const PixelImage& image, int textureWidth, int textureHeight);

    const GlTextureAtlas& atlas_;
    GlMapLayerCache* layerCache_;
    int width_ = 0;
    int height_ = 0;
    double zoom_ = 1;
    // While the map layer is gathered into chunks.
    bool layering_ = false;
    int layerScrollX_ = 0;
    int layerScrollY_ = 0;
    std::uint64_t layerInputs_ = 0;
    bool layerComplete_ = true;
    // GL_NEAREST or GL_LINEAR, by the frame's zoom.
    int textureFilter_ = 0;
    Primitive primitive_ = Primitive::FlatQuads;
    std::uint32_t texture_ = 0;
    std::vector<float> positions_;
    std::vector<float> textureCoordinates_;
    std::vector<std::uint8_t> colours_;
    int batches_ = 0;
    // The texture colour pictures are shown from, made with the first one
    // and grown (in powers of two) as they need.
    std::uint32_t pictureTexture_ = 0;
    int pictureTextureWidth_ = 0;
    int pictureTextureHeight_ = 0;
    // The quads of chunk pictures to show, by page; kept for their storage.
    struct ShownPictures {
        std::vector<float> positions;
        std::vector<float> coordinates;
    };
    std::map<std::uint32_t, ShownPictures> shownPictures_;
    // Whether the frame showed kept pictures.
    bool keptPicturesShown_ = false;
};

// Reads the finished frame of width x height pixels back as RGB bytes, rows
// from the top of the view (OpenGL counts them from the bottom).
std::vector<std::uint8_t> readFramePixels(int width, int height);
