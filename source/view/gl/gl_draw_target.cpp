#include "view/gl/gl_draw_target.h"

#include "view/core/floor_block_drawings.h"
#include "view/core/layer_stand_in.h"
#include "view/gl/gl_empty_texture.h"

#include <GL/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

// Frees just the picture texture, the one GL object this class owns, and needs the context current
// to do it. The atlas and the layer cache are borrowed and have to outlive the target.
GlDrawTarget::~GlDrawTarget()
{
    if (pictureTexture_ != 0) {
        const GLuint name = pictureTexture_;
        glDeleteTextures(1, &name);
    }
}

void GlDrawTarget::project(double left, double top, double width, double height)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom and top are given swapped so that y grows downwards. Zoom is map pixels per window
    // pixel: an 800 x 600 frame at zoom 2 spans 1600 x 1200 map pixels.
    glOrtho(left, left + width, top + height, top, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GlDrawTarget::beginFrame(int width, int height, double zoom)
{
    width_ = width;
    height_ = height;
    zoom_ = zoom;
    glViewport(0, 0, width, height);
    project(0, 0, width * zoom, height * zoom);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A texel of alpha 0 leaves the pixel as it is: it need not be blended.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    textureFilter_ = zoom > 1.0 ? GL_LINEAR : GL_NEAREST;
    layerComplete_ = true;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glLineWidth(1);
    glLineStipple(1, 0x00F0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    batches_ = 0;
}

void GlDrawTarget::use(Primitive primitive, std::uint32_t texture)
{
    // The old run has to go out before the two members change, since flush() reads them to choose
    // the arrays, the texture and the GL mode.
    if (!positions_.empty() && (primitive != primitive_ || texture != texture_)) {
        flush();
    }
    primitive_ = primitive;
    texture_ = texture;
}

void GlDrawTarget::vertex(float x, float y, Rgba colour, float u, float v)
{
    positions_.insert(positions_.end(), {x, y});
    // Coordinates are stored for textured quads alone, so use() has to come before the vertices. A
    // textured square adds 8 position floats, 8 coordinate floats and 16 colour bytes; flush()
    // relies on the arrays staying in step.
    if (primitive_ == Primitive::TexturedQuads) {
        textureCoordinates_.insert(textureCoordinates_.end(), {u, v});
    }
    colours_.insert(colours_.end(), {colour.red, colour.green, colour.blue, colour.alpha});
}

void GlDrawTarget::texturedSquare(std::uint32_t texture, int x, int y, Rgba colour)
{
    // While layering, the square is recorded and not drawn. drawSquare() sends it through here
    // again once endMapLayer has cleared layering_.
    if (layering_) {
        layerCache_->layer().add({texture, atlas_.generation(texture), x, y, 32, 32, colour});
        return;
    }
    const GlTextureAtlas::Placement cell = atlas_.placement(texture);
    // Without an atlas page there is nothing to draw from, and the running batch is left
    // untouched.
    if (cell.texture == 0) {
        return;
    }
    use(Primitive::TexturedQuads, cell.texture);
    const float left = float(x), top = float(y), right = left + 32, bottom = top + 32;
    vertex(left, top, colour, cell.left, cell.top);
    vertex(right, top, colour, cell.right, cell.top);
    vertex(right, bottom, colour, cell.right, cell.bottom);
    vertex(left, bottom, colour, cell.left, cell.bottom);
}

void GlDrawTarget::flatRectangle(int x, int y, int width, int height, Rgba colour)
{
    if (layering_) {
        // Texture 0 marks a flat rectangle; drawSquare() tells the two kinds apart by it alone.
        layerCache_->layer().add({0, 0, x, y, width, height, colour});
        return;
    }
    use(Primitive::FlatQuads, 0);
    const float left = float(x), top = float(y), right = left + float(width), bottom = top + float(height);
    vertex(left, top, colour);
    vertex(right, top, colour);
    vertex(right, bottom, colour);
    vertex(left, bottom, colour);
}

void GlDrawTarget::colourPicture(int x, int y, const PixelImage& image)
{
    if (image.width() == 0 || image.height() == 0) {
        return;
    }
    // What was gathered earlier must lie under the picture, which is drawn at once and not through
    // the batch.
    flush();
    uploadPicture(image);
    drawPictureQuad(x, y, image, pictureTextureWidth_, pictureTextureHeight_);
}

FloorBlockDrawings* GlDrawTarget::floorBlockDrawings()
{
    // layering_ is set only where there is a layer cache, so the pointer needs no test of its own.
    return layering_ ? &layerCache_->blockDrawings(atlas_.removals()) : nullptr;
}

void GlDrawTarget::keptSquares(const std::vector<KeptSquare>& squares, bool withItems, bool recorded, int scrollX,
                               int scrollY)
{
    // The scroll is passed on in this branch alone: when layering, the layer was given its scroll
    // by beginMapLayer.
    if (!layering_) {
        DrawTarget::keptSquares(squares, withItems, recorded, scrollX, scrollY);
        return;
    }
    // As texturedSquare and flatRectangle add them, without a call a square.
    layerCache_->layer().addKept(&squares, withItems, recorded);
}

TileColourChunks* GlDrawTarget::tileColourChunks()
{
    // Unlike floorBlockDrawings(), this depends on the cache alone and is offered at close zooms
    // too, where no layer is gathered.
    return layerCache_ ? &layerCache_->colourChunks() : nullptr;
}

void GlDrawTarget::keptColourPicture(int x, int y, const PixelImage& image, std::uint64_t key, std::uint64_t version)
{
    if (!layerCache_ || image.width() == 0 || image.height() == 0) {
        colourPicture(x, y, image);
        return;
    }
    flush();
    keptPicturesShown_ = true;
    // The texture is sized once, by the first image under its key, while the quad below works out
    // the size from the present image. Images under one key therefore have to round up to the same
    // powers of two: 20 x 15 tiles and 30 x 16 tiles both fit 32 x 16 texels.
    GlMapLayerCache::KeptPicture& kept = layerCache_->keptPicture(key);
    if (kept.texture == 0) {
        // A texel is a whole tile: its edges stay sharp.
        kept.texture = makeEmptyTexture(int(std::bit_ceil(unsigned(image.width()))),
                                        int(std::bit_ceil(unsigned(image.height()))), GL_NEAREST);
        // 0 stands for nothing uploaded yet, so the versions callers pass have to differ from 0
        // for the first upload to happen.
        kept.version = 0;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, kept.texture);
    // An unchanged version skips the upload and draws the texels already in the texture.
    if (kept.version != version) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        image.pixels().data());
        kept.version = version;
    }
    drawPictureQuad(x, y, image, int(std::bit_ceil(unsigned(image.width()))),
                    int(std::bit_ceil(unsigned(image.height()))));
}

// Expects the texture bound and texturing enabled, and earlier geometry flushed. An image 20 tiles
// wide in a 32 texel texture covers 640 map pixels and reads from 1/16384 to 0.625 + 1/16384, a
// nudge of 1/512 of a texel.
void GlDrawTarget::drawPictureQuad(int x, int y, const PixelImage& image, int textureWidth, int textureHeight)
{
    const float left = float(x), top = float(y);
    const float width = 32.0f * float(image.width()), height = 32.0f * float(image.height());
    // A pixel whose centre lies on the edge between two tiles shows the tile
    // the edge rule of the rasterizer gives it where each tile is a quad of
    // its own (the one right of the edge, the one above it: y grows
    // downwards here, upwards in the window): the texture is read a sliver
    // of a texel that way, more than its coordinates are off by, so that a
    // picture shows the same pixels wherever its corner lies.
    const float nudgeX = 1.0f / (512.0f * float(textureWidth)), nudgeY = 1.0f / (512.0f * float(textureHeight));
    const float right = float(image.width()) / float(textureWidth) + nudgeX;
    const float bottom = float(image.height()) / float(textureHeight) - nudgeY;
    const float positions[] = {left, top, left + width, top, left + width, top + height, left, top + height};
    const float coordinates[] = {nudgeX, -nudgeY, right, -nudgeY, right, bottom, nudgeX, bottom};
    // Texels are multiplied by the vertex colour, so white leaves them as they are.
    const std::uint8_t colours[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
    // The arrays are locals, which works because glDrawArrays has read them by the time it
    // returns. Later draws have to set their own pointers, as flush() does.
    glDrawArrays(GL_QUADS, 0, 4);
    ++batches_;
}

void GlDrawTarget::uploadPicture(const PixelImage& image)
{
    glEnable(GL_TEXTURE_2D);
    // The texture grows but does not shrink, and each side keeps its largest size: 20 x 15 makes
    // 32 x 16, and a later 10 x 40 makes 32 x 64.
    if (image.width() > pictureTextureWidth_ || image.height() > pictureTextureHeight_) {
        if (pictureTexture_ != 0) {
            const GLuint name = pictureTexture_;
            glDeleteTextures(1, &name);
        }
        pictureTextureWidth_ = std::max(pictureTextureWidth_, int(std::bit_ceil(unsigned(image.width()))));
        pictureTextureHeight_ = std::max(pictureTextureHeight_, int(std::bit_ceil(unsigned(image.height()))));
        // A texel is a whole tile: its edges stay sharp.
        pictureTexture_ = makeEmptyTexture(pictureTextureWidth_, pictureTextureHeight_, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, pictureTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Only the image's corner is overwritten. Texels beyond it may be left from a larger picture,
    // so coordinates have to stay within the image's own part.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    image.pixels().data());
}

void GlDrawTarget::line(int x1, int y1, int x2, int y2, Rgba colour, bool stippled)
{
    use(stippled ? Primitive::StippledLines : Primitive::Lines, 0);
    vertex(float(x1), float(y1), colour);
    vertex(float(x2), float(y2), colour);
}

void GlDrawTarget::flush()
{
    if (positions_.empty()) {
        return;
    }
    const bool textured = primitive_ == Primitive::TexturedQuads;
    const bool stippled = primitive_ == Primitive::StippledLines;
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Filters belong to the texture object and outlast a frame, while the zoom may change
        // between frames, so they are set with each textured run.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, textureFilter_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, textureFilter_);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, textureCoordinates_.data());
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    if (stippled) {
        glEnable(GL_LINE_STIPPLE);
    }
    // GL keeps raw pointers into the vectors, so nothing may be appended between here and the
    // draw.
    glVertexPointer(2, GL_FLOAT, 0, positions_.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours_.data());
    const bool lines = primitive_ == Primitive::Lines || stippled;
    // Two floats make a vertex: three squares give 24 floats and 12 vertices.
    glDrawArrays(lines ? GL_LINES : GL_QUADS, 0, GLsizei(positions_.size() / 2));
    if (stippled) {
        glDisable(GL_LINE_STIPPLE);
    }
    ++batches_;
    // Clearing all three together keeps them in step for the next run, and an empty positions_ is
    // what tells use() and flush() that nothing is pending.
    positions_.clear();
    textureCoordinates_.clear();
    colours_.clear();
}

// Returns whether the caller has to walk the map and send its squares. Even after false,
// endMapLayer has to be called to show the pictures. When layering, endMapLayer clears the whole
// frame, so whatever is meant to show has to be drawn after it.
bool GlDrawTarget::beginMapLayer(int scrollX, int scrollY, std::uint64_t inputs, std::uint64_t contentInputs)
{
    constexpr int chunk = GlMapLayerCache::chunkPixels;
    // Close up a sprite is a large quad and cheap enough to draw; the
    // chunks are drawn in the frame before they are copied, which must hold one.
    if (!layerCache_ || zoom_ <= 1.0 || width_ < chunk || height_ < chunk) {
        // Without layering, the squares go straight to the frame and endMapLayer returns at once.
        return true;
    }
    // Geometry still pending would otherwise be sent by the first chunk's flush, under that
    // chunk's projection.
    flush();
    layering_ = true;
    layerScrollX_ = scrollX;
    layerScrollY_ = scrollY;
    layerInputs_ = inputs;
    // The layer is not begun afresh here. The stored value is optional, and an unset one equals no
    // inputs, so the map is then walked.
    if (layerCache_->wholeLayerInputs() == inputs) {
        return false;
    }
    // Forgotten until endMapLayer finds each drawn chunk's picture up to date, so that a partly
    // shown layer is not taken for a whole one.
    layerCache_->setWholeLayerInputs(std::nullopt);
    // The view and the chunk side are passed in map pixels: at zoom 2 a chunk covers 2 *
    // chunkPixels of the map each way.
    layerCache_->layer().begin(scrollX, scrollY, int(width_ * zoom_), int(height_ * zoom_), chunk * zoom_,
                               contentInputs);
    return true;
}

void GlDrawTarget::drawSquare(const LayerSquare& square)
{
    // Goes through the same methods that record squares, so layering_ has to be false by now or
    // the square would be added to the layer again.
    if (square.texture != 0) {
        texturedSquare(square.texture, square.x, square.y, square.colour);
    } else {
        flatRectangle(square.x, square.y, square.width, square.height, square.colour);
    }
}

void GlDrawTarget::drawChunkPicture(const MapLayerChunks::Chunk& chunk, int cellX, int cellY)
{
    constexpr int pixels = GlMapLayerCache::chunkPixels;
    const double size = layerCache_->layer().chunkSize();
    glViewport(cellX, cellY, pixels, pixels);
    // glClear ignores the viewport but obeys the scissor; without it, clearing this cell would
    // wipe the chunks already drawn beside it.
    glScissor(cellX, cellY, pixels, pixels);
    // Squares of a chunk are placed in the layer's coordinates, not the view's, so the projection
    // starts at the chunk's own corner and no scroll enters.
    project(chunk.column * size, chunk.row * size, size, size);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const LayerSquare& square : chunk.squares) {
        drawSquare(square);
    }
    // The batch has to go out before the next chunk changes viewport, scissor and projection.
    flush();
}

// The two lists run in parallel: places[i] receives chunks[i], and its texture has to exist
// already.
void GlDrawTarget::drawChunkPictures(const std::vector<const MapLayerChunks::Chunk*>& chunks,
                                     const std::vector<const GlMapLayerCache::Entry*>& places)
{
    // As many chunks as the frame holds are drawn side by side before any
    // is copied: a copy waits for the drawing before it.
    constexpr int pixels = GlMapLayerCache::chunkPixels;
    const int columns = width_ / pixels;
    // beginMapLayer layers only in frames at least one chunk wide and high, so this is not 0; a 0
    // would keep the loop from advancing. With 3 x 2 cells, 8 chunks take two rounds, and chunk 7
    // is cell 1 of the second: column 1, row 0.
    const std::size_t perRound = std::size_t(columns) * std::size_t(height_ / pixels);
    glEnable(GL_SCISSOR_TEST);
    for (std::size_t first = 0; first < chunks.size(); first += perRound) {
        const std::size_t end = std::min(chunks.size(), first + perRound);
        for (std::size_t i = first; i < end; ++i) {
            const int cell = int(i - first);
            drawChunkPicture(*chunks[i], cell % columns * pixels, cell / columns * pixels);
        }
        // The round's copies have to finish here, because the next round draws over the same
        // cells.
        for (std::size_t i = first; i < end; ++i) {
            const int cell = int(i - first);
            copyChunkPicture(*places[i], cell % columns * pixels, cell / columns * pixels);
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlDrawTarget::copyChunkPicture(const GlMapLayerCache::Entry& place, int cellX, int cellY)
{
    constexpr int pixels = GlMapLayerCache::chunkPixels;
    const int left = place.left(), top = place.top();
    glBindTexture(GL_TEXTURE_2D, place.texture);
    // Cell positions count from the bottom left of the frame, as in glViewport, so the same cellX
    // and cellY find what drawChunkPicture drew.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, left, top, cellX, cellY, pixels, pixels);
}

void GlDrawTarget::showChunkPicture(const GlMapLayerCache::Entry& place, double left, double top, double size)
{
    // A sliver of a texel inside the picture's edges, more than the
    // coordinates are off by: a pixel on a chunk's edge reads its own
    // picture, never the neighbour in the page.
    constexpr float page = GlMapLayerCache::pagePixels, inset = 1.0f / 256;
    constexpr float pixels = GlMapLayerCache::chunkPixels;
    const float u0 = (float(place.left()) + inset) / page, u1 = (float(place.left()) + pixels - inset) / page;
    // The copy's first row is the bottom of the chunk.
    const float v0 = (float(place.top()) + pixels - inset) / page, v1 = (float(place.top()) + inset) / page;
    const float x0 = float(left), y0 = float(top), x1 = float(left + size), y1 = float(top + size);
    // Quads are grouped by page to need one draw call each. Pages are drawn in the map's key
    // order, not in call order, which is harmless as pictures of one zoom lie side by side.
    ShownPictures& shown = shownPictures_[place.texture];
    shown.positions.insert(shown.positions.end(), {x0, y0, x1, y0, x1, y1, x0, y1});
    shown.coordinates.insert(shown.coordinates.end(), {u0, v0, u1, v0, u1, v1, u0, v1});
}

void GlDrawTarget::drawShownPictures()
{
    for (auto& [page, shown] : shownPictures_) {
        // A page keeps its entry after its quads are drawn, so one used earlier may have none this
        // time.
        if (shown.positions.empty()) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, page);
        glTexCoordPointer(2, GL_FLOAT, 0, shown.coordinates.data());
        glVertexPointer(2, GL_FLOAT, 0, shown.positions.data());
        glDrawArrays(GL_QUADS, 0, GLsizei(shown.positions.size() / 2));
        ++batches_;
        shown.positions.clear();
        shown.coordinates.clear();
    }
}

// Needs at least one chunk, as the box starts from the first. The image spans the box around the
// chunks given, and just their parts of it are drawn.
void GlDrawTarget::showStandIn(const std::vector<const MapLayerChunks::Chunk*>& chunks, int scrollX, int scrollY)
{
    const MapLayerChunks& layer = layerCache_->layer();
    const double size = layer.chunkSize();
    double left = chunks.front()->column * size, top = chunks.front()->row * size;
    double right = left + size, bottom = top + size;
    for (const MapLayerChunks::Chunk* chunk : chunks) {
        left = std::min(left, chunk->column * size);
        top = std::min(top, chunk->row * size);
        right = std::max(right, (chunk->column + 1) * size);
        bottom = std::max(bottom, (chunk->row + 1) * size);
    }
    // The extra 1 makes up for rounding the corner down: from 10.5 to 20.25 the corner is 10 and
    // the size ceil(9.75) + 1 = 11, reaching 21, where 10 would stop short at 20.
    LayerStandIn standIn(int(std::floor(left)), int(std::floor(top)), int(std::ceil(right - left)) + 1,
                         int(std::ceil(bottom - top)) + 1);
    // Each chunk's squares over its own tiles: every square over a tile's
    // centre is in the list of the chunk that holds the centre.
    standIn.paintChunks(chunks, size, [this](std::uint32_t texture) { return atlas_.averageColour(texture); });
    uploadPicture(standIn.image());
    std::vector<float> positions, coordinates;
    // Taken after the upload, which may have enlarged the texture. A texel is 32 map pixels: in a
    // texture 64 wide, a point 320 map pixels from the image's left is at 320 / 2048 = 0.15625.
    const float unitX = 1.0f / (32.0f * float(pictureTextureWidth_));
    const float unitY = 1.0f / (32.0f * float(pictureTextureHeight_));
    for (const MapLayerChunks::Chunk* chunk : chunks) {
        const double chunkLeft = chunk->column * size, chunkTop = chunk->row * size;
        // Subtracting the scroll turns layer coordinates into view coordinates; the texture
        // coordinates below are measured from the image's corner instead.
        const float x0 = float(chunkLeft - scrollX), y0 = float(chunkTop - scrollY);
        const float x1 = x0 + float(size), y1 = y0 + float(size);
        const float u0 = float(chunkLeft - standIn.left()) * unitX, v0 = float(chunkTop - standIn.top()) * unitY;
        const float u1 = u0 + float(size) * unitX, v1 = v0 + float(size) * unitY;
        positions.insert(positions.end(), {x0, y0, x1, y0, x1, y1, x0, y1});
        coordinates.insert(coordinates.end(), {u0, v0, u1, v0, u1, v1, u0, v1});
    }
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates.data());
    glVertexPointer(2, GL_FLOAT, 0, positions.data());
    glDrawArrays(GL_QUADS, 0, GLsizei(positions.size() / 2));
    ++batches_;
}

void GlDrawTarget::showWholeZoomPictures()
{
    const double zoom = layerCache_->wholeZoom();
    // A picture covers the map area it was made for, and the present projection scales it: one
    // made at zoom 2 and shown at zoom 4 takes half of chunkPixels each way in the window.
    const double size = GlMapLayerCache::chunkPixels * zoom;
    const double left = layerScrollX_, top = layerScrollY_;
    const double right = left + width_ * zoom_, bottom = top + height_ * zoom_;
    layerCache_->forEachPicture(zoom, [&](int column, int row, const GlMapLayerCache::Entry& entry) {
        const double x = column * size, y = row * size;
        if (x < right && x + size > left && y < bottom && y + size > top) {
            showChunkPicture(entry, x - left, y - top, size);
        }
    });
    // Drawn now, not left for the next call, so that pictures of the present zoom land on top.
    drawShownPictures();
}

void GlDrawTarget::endMapLayer(long cellsWalked)
{
    if (!layering_) {
        return;
    }
    // Has to be cleared before chunks are drawn, or drawSquare() would record the squares instead
    // of drawing them.
    layering_ = false;
    layerCache_->nextFrame();
    layerCache_->layer().end([this](std::uint32_t texture) { return atlas_.generation(texture); });
    const MapLayerChunks& layer = layerCache_->layer();
    const std::vector<const MapLayerChunks::Chunk*> chunks = layer.drawnChunks();
    std::vector<GlMapLayerCache::Entry*> entries;
    std::vector<const MapLayerChunks::Chunk*> unmade;
    for (const MapLayerChunks::Chunk* chunk : chunks) {
        // These pointers are used again after further entry() and textureOf() calls, so the code
        // relies on the cache leaving entries at their addresses.
        entries.push_back(&layerCache_->entry(zoom_, chunk->column, chunk->row));
        // A hash that differs means the stored picture shows another drawing of the chunk, or none
        // yet.
        if (entries.back()->hash != chunk->hash) {
            unmade.push_back(chunk);
        }
    }
    // Most of the view new (a zoom changed, a view opened) costs more to
    // make than a frame may take: the chunks nearest the middle are made
    // first, a few a frame.
    const std::vector<const MapLayerChunks::Chunk*> made =
        layer.nearestWithin(unmade, layerCache_->squaresMadeAfterWalking(cellsWalked));
    std::vector<const GlMapLayerCache::Entry*> places;
    for (const MapLayerChunks::Chunk* chunk : made) {
        GlMapLayerCache::Entry& place = layerCache_->entry(zoom_, chunk->column, chunk->row);
        // Called for its effect on the entry: copyChunkPicture binds place.texture afterwards.
        layerCache_->textureOf(place);
        places.push_back(&place);
    }
    drawChunkPictures(made, places);
    // Marked as current only once the copies are done. The pointers in entries refer to the same
    // places, so the comparisons below count these chunks as ready.
    for (const MapLayerChunks::Chunk* chunk : made) {
        layerCache_->entry(zoom_, chunk->column, chunk->row).hash = chunk->hash;
    }
    // The chunks drawn in the frame go under its clear.
    glViewport(0, 0, width_, height_);
    project(0, 0, width_ * zoom_, height_ * zoom_);
    glClear(GL_COLOR_BUFFER_BIT);
    // The pictures are opaque and laid as they are.
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    // The current colour is undefined after drawing with a colour array, so white is set once the
    // array is off.
    glColor4ub(255, 255, 255, 255);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    std::vector<const MapLayerChunks::Chunk*> waiting;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        if (entries[i]->hash != chunks[i]->hash) {
            waiting.push_back(chunks[i]);
        }
    }
    const double size = layer.chunkSize();
    if (waiting.empty()) {
        // Remembered for later frames: the zoom names the pictures to borrow while another zoom is
        // being made, the inputs let beginMapLayer skip the walk.
        layerCache_->setWholeZoom(zoom_);
        layerCache_->setWholeLayerInputs(layerInputs_);
    } else {
        // The stand-in is composed only where no picture of the last whole
        // zoom will lie over it: none at all when zooming in.
        const double wholeZoom = layerCache_->wholeZoom();
        // 0 means no zoom has been shown whole yet. Pictures of the present zoom are no substitute
        // either: the current ones are laid below anyway and the others are out of date.
        const bool wholeZoomStandsIn = wholeZoom != 0 && wholeZoom != zoom_;
        std::vector<const MapLayerChunks::Chunk*> bare;
        for (const MapLayerChunks::Chunk* chunk : waiting) {
            const double left = chunk->column * size, top = chunk->row * size;
            if (!wholeZoomStandsIn || !layerCache_->picturesCover(wholeZoom, left, top, left + size, top + size)) {
                bare.push_back(chunk);
            }
        }
        if (!bare.empty()) {
            // Order matters from here on, as blending is off and later quads replace earlier ones:
            // tile colours first, then the old zoom's pictures, then the current ones.
            showStandIn(bare, layerScrollX_, layerScrollY_);
        }
        if (wholeZoomStandsIn) {
            showWholeZoomPictures();
        }
        layerComplete_ = false;
    }
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        if (entries[i]->hash == chunks[i]->hash) {
            showChunkPicture(*entries[i], chunks[i]->column * size - layerScrollX_,
                             chunks[i]->row * size - layerScrollY_, size);
        }
    }
    drawShownPictures();
    // Squares and lines drawn after the layer rely on these three, which flush() does not set
    // itself.
    glEnableClientState(GL_COLOR_ARRAY);
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
}

void GlDrawTarget::endFrame()
{
    flush();
    if (keptPicturesShown_) {
        // The flag is raised only in keptColourPicture's branch with a layer cache, so the pointer
        // is not null here.
        layerCache_->keptPicturesShown();
    }
    // Arrays left enabled would have later drawing in this context read through pointers into this
    // target's vectors.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
}

std::vector<std::uint8_t> readFramePixels(int width, int height)
{
    std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const std::size_t row = std::size_t(width) * 3;
    for (int i = 0; i < height; ++i) {
        // Reading a row at a time turns the picture over: for height 600, row 0 of the result
        // comes from GL's row 599, and row 599 from its row 0.
        glReadPixels(0, height - 1 - i, width, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data() + i * row);
    }
    return rgb;
}
