#pragma once
// An OpenGL context on a hidden window of the X display, for programs
// that draw the map without a window (timing programs, tests under Xvfb).
#include <memory>
#include <string>

class OffscreenGlContext {
public:
    // Made current at once; check isValid, error() says what failed.
    OffscreenGlContext(int width, int height);
    ~OffscreenGlContext();
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    bool isValid() const { return valid_; }
    const std::string& error() const { return error_; }
    // The renderer's name, such as "llvmpipe" for Mesa's software renderer.
    std::string rendererName() const;

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
    bool valid_ = false;
    std::string error_;
};
