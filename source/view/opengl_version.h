#pragma once
// The version text of the OpenGL driver the map views draw with.
#include <string>

// The driver's GL_VERSION text; empty while no GL context is current, for
// only a current context can say which driver it runs on.
std::string currentOpenGlVersion();
