/*
 * Reads the driver's version text, and gives an empty string when there is none.
 */
#include "view/opengl_version.h"

#include <GL/gl.h>
#include <GL/glx.h>

std::string currentOpenGlVersion()
{
    if (!glXGetCurrentContext()) {
        return {};
    }
    const GLubyte* version = glGetString(GL_VERSION);
    return version ? reinterpret_cast<const char*>(version) : std::string();
}
