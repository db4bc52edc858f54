/*
 * Makes textures with storage but no pixels, and adds square ones to a caller's list only once
 * they exist.
 */
#include "view/gl/gl_empty_texture.h"

#include <GL/gl.h>

std::uint32_t makeEmptyTexture(int width, int height, int filter)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) {
        return 0;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // OpenGL's default minifying filter reads mipmap levels; with level 0 alone the texture would
    // be incomplete, so a filter is set here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

bool addEmptyPage(std::vector<std::uint32_t>& pages, int side, int filter)
{
    const std::uint32_t name = makeEmptyTexture(side, side, filter);
    if (name == 0) {
        return false;
    }
    pages.push_back(name);
    return true;
}
