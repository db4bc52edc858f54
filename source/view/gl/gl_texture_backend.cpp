/*
 * Uploads a 32 x 32 RGBA picture into a texture of its own, filtered linearly and clamped at its
 * edges, and deletes such a texture by name; a name of 0 means that none could be generated.
 */
#include "view/gl/gl_texture_backend.h"

#include <GL/gl.h>

std::uint32_t GlTextureBackend::create(const std::uint8_t* rgba)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) {
        return 0;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

void GlTextureBackend::destroy(std::uint32_t name)
{
    const GLuint texture = name;
    glDeleteTextures(1, &texture);
}
