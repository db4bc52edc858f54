#include "view/gl/gl_drawing_preparation.h"

#include "view/gl/gl_empty_texture.h"
#include "view/gl/gl_map_layer_cache.h"
#include "view/gl/gl_texture_atlas.h"

#include <GL/gl.h>

#include <cstdint>

namespace {

// Every vertex at one point: the driver readies the drawing, no pixel is
// touched.
void drawNothing(GLenum mode, bool textured, bool coloured)
{
    static const float positions[8] = {};
    static const float coordinates[8] = {};
    static const std::uint8_t colours[16] = {};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, positions);
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    if (coloured) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4ub(255, 255, 255, 255);
    }
    glDrawArrays(mode, 0, mode == GL_LINES ? 2 : 4);
}

// What GlDrawTarget draws the map with: sprites, flat squares and lines
// blended over the frame, with and without the scissor of a chunk's picture.
void prepareBlendedDrawing(std::uint32_t texture)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, texture);
    for (const bool scissored : {false, true}) {
        if (scissored) {
            // A chunk's picture is cleared within its scissor: one pixel of
            // the back buffer, which every frame clears whole first.
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, 1, 1);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        for (const GLint filter : {GL_NEAREST, GL_LINEAR}) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            drawNothing(GL_QUADS, true, true);
        }
        drawNothing(GL_QUADS, false, true);
        drawNothing(GL_LINES, false, true);
        glEnable(GL_LINE_STIPPLE);
        drawNothing(GL_LINES, false, true);
        glDisable(GL_LINE_STIPPLE);
        glDisable(GL_SCISSOR_TEST);
    }
}

// The chunk pictures and their stand-in, laid opaque in one colour.
void prepareOpaqueDrawing(std::uint32_t texture)
{
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    drawNothing(GL_QUADS, true, false);
}

} // namespace

void prepareMapDrawing(GlTextureAtlas& atlas, GlMapLayerCache& layerCache)
{
    atlas.makeFirstPage();
    layerCache.makeFirstPage();
    const std::uint32_t texture = makeEmptyTexture(2, 2, GL_NEAREST);
    if (texture == 0) {
        return;
    }
    // Whatever is set now is set again after.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    prepareBlendedDrawing(texture);
    prepareOpaqueDrawing(texture);
    // A chunk's picture is copied from the frame into its page.
    glBindTexture(GL_TEXTURE_2D, texture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 1, 1);
    glPopClientAttrib();
    glPopAttrib();
    glFinish();
    const GLuint name = texture;
    glDeleteTextures(1, &name);
}
