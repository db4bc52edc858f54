#include "view/gl/gl_draw_target.h"

#include <GL/gl.h>

#include <algorithm>
#include <bit>
#include <cstring>

GlDrawTarget::~GlDrawTarget()
{
    if (pictureTexture_ != 0) {
        const GLuint name = pictureTexture_;
        glDeleteTextures(1, &name);
    }
}

void GlDrawTarget::beginFrame(int width, int height, double zoom)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width * zoom, height * zoom, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A texel of alpha 0 leaves the pixel as it is: it need not be blended.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    textureFilter_ = zoom > 1.0 ? GL_LINEAR : GL_NEAREST;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glLineWidth(1);
    glLineStipple(1, 0x00F0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    batches_ = 0;
}

void GlDrawTarget::use(Primitive primitive, std::uint32_t texture)
{
    if (!positions_.empty() && (primitive != primitive_ || texture != texture_)) {
        flush();
    }
    primitive_ = primitive;
    texture_ = texture;
}

void GlDrawTarget::vertex(float x, float y, Rgba colour, float u, float v)
{
    positions_.insert(positions_.end(), {x, y});
    if (primitive_ == Primitive::TexturedQuads) {
        textureCoordinates_.insert(textureCoordinates_.end(), {u, v});
    }
    colours_.insert(colours_.end(), {colour.red, colour.green, colour.blue, colour.alpha});
}

void GlDrawTarget::texturedSquare(std::uint32_t texture, int x, int y, Rgba colour)
{
    const GlTextureAtlas::Placement cell = atlas_.placement(texture);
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
    flush();
    glEnable(GL_TEXTURE_2D);
    if (pictureTexture_ == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        pictureTexture_ = name;
    }
    glBindTexture(GL_TEXTURE_2D, pictureTexture_);
    if (image.width() > pictureTextureWidth_ || image.height() > pictureTextureHeight_) {
        pictureTextureWidth_ = std::max(pictureTextureWidth_, int(std::bit_ceil(unsigned(image.width()))));
        pictureTextureHeight_ = std::max(pictureTextureHeight_, int(std::bit_ceil(unsigned(image.height()))));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pictureTextureWidth_, pictureTextureHeight_, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    image.pixels().data());
    // A texel is a whole tile: its edges stay sharp.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    const float right = float(image.width()) / float(pictureTextureWidth_);
    const float bottom = float(image.height()) / float(pictureTextureHeight_);
    const float left = float(x), top = float(y);
    const float width = 32.0f * float(image.width()), height = 32.0f * float(image.height());
    const float positions[] = {left, top, left + width, top, left + width, top + height, left, top + height};
    const float coordinates[] = {0, 0, right, 0, right, bottom, 0, bottom};
    const std::uint8_t colours[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
    glDrawArrays(GL_QUADS, 0, 4);
    ++batches_;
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
    glVertexPointer(2, GL_FLOAT, 0, positions_.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours_.data());
    const bool lines = primitive_ == Primitive::Lines || stippled;
    glDrawArrays(lines ? GL_LINES : GL_QUADS, 0, GLsizei(positions_.size() / 2));
    if (stippled) {
        glDisable(GL_LINE_STIPPLE);
    }
    ++batches_;
    positions_.clear();
    textureCoordinates_.clear();
    colours_.clear();
}

void GlDrawTarget::endFrame()
{
    flush();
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
        glReadPixels(0, height - 1 - i, width, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data() + i * row);
    }
    return rgb;
}
