/*
 * Builds a double-buffered GLX context on an X window and makes it current in the constructor.
 * Construction stops at the first step found to have failed, leaving error_ set and valid_ false.
 * What was made by then stays in the handles, whose null or zero values tell the destructor what
 * to skip.
 */
#include "view/gl/offscreen_gl_context.h"

#include <GL/glx.h>

// A window that is never mapped: Mesa's software renderer draws its back
// buffer in client memory, where frames can be read back before a swap.
// (Its pixel buffers need shared-memory images that Xvfb refuses.)
struct OffscreenGlContext::Handles {
    Display* display = nullptr;
    Colormap colormap = 0;
    Window window = 0;
    GLXWindow drawable = 0;
    GLXContext context = nullptr;
};

OffscreenGlContext::OffscreenGlContext(int width, int height) : handles_(std::make_unique<Handles>())
{
    Handles& h = *handles_;
    h.display = XOpenDisplay(nullptr);
    if (!h.display) {
        error_ = "no X display";
        return;
    }
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DOUBLEBUFFER, True,
                              GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(h.display, DefaultScreen(h.display), attributes, &count);
    XVisualInfo* visual = configs && count > 0 ? glXGetVisualFromFBConfig(h.display, configs[0]) : nullptr;
    if (!visual) {
        if (configs) {
            // The list can be there without a usable visual, so this way out frees it too.
            XFree(configs);
        }
        error_ = "no double-buffered RGB configuration";
        return;
    }
    const Window root = RootWindow(h.display, visual->screen);
    XSetWindowAttributes windowAttributes{};
    // X demands a colormap of the window's own visual, which may differ from the root window's.
    h.colormap = XCreateColormap(h.display, root, visual->visual, AllocNone);
    windowAttributes.colormap = h.colormap;
    h.window = XCreateWindow(h.display, root, 0, 0, unsigned(width), unsigned(height), 0, visual->depth, InputOutput,
                             visual->visual, CWColormap, &windowAttributes);
    XFree(visual);
    h.drawable = glXCreateWindow(h.display, configs[0], h.window, nullptr);
    h.context = glXCreateNewContext(h.display, configs[0], GLX_RGBA_TYPE, nullptr, True);
    // Freed only now because the GLX window and the context were both made from configs[0].
    XFree(configs);
    if (!h.drawable || !h.context || !glXMakeContextCurrent(h.display, h.drawable, h.drawable, h.context)) {
        error_ = "the context could not be made current";
        return;
    }
    valid_ = true;
}

OffscreenGlContext::~OffscreenGlContext()
{
    Handles& h = *handles_;
    if (!h.display) {
        return;
    }
    // The context is let go first: GLX puts off destroying one that is still current. The rest
    // goes in reverse order of making, with the display last since each call needs it.
    glXMakeContextCurrent(h.display, None, None, nullptr);
    if (h.context) {
        glXDestroyContext(h.display, h.context);
    }
    if (h.drawable) {
        glXDestroyWindow(h.display, h.drawable);
    }
    if (h.window) {
        XDestroyWindow(h.display, h.window);
    }
    if (h.colormap) {
        XFreeColormap(h.display, h.colormap);
    }
    XCloseDisplay(h.display);
}

std::string OffscreenGlContext::rendererName() const
{
    // glGetString needs a current context, so an invalid object doesn't ask; a null name becomes
    // an empty string, as std::string can't be built from null.
    const GLubyte* name = valid_ ? glGetString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}
