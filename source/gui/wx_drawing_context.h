#pragma once
// Sprites draw their icons into a device context of the toolkit through this.
#include "files/drawing_context.h"

class wxDC;

class WxDrawingContext : public DrawingContext {
public:
    explicit WxDrawingContext(wxDC& dc) : dc_(dc) {}
    void copyRectangle(const PixelImage& image, int x, int y, int width, int height) override;
    void drawTransparent(const PixelImage& image, int x, int y) override;
    void fillRectangle(Rgb brush, int x, int y, int width, int height) override;

private:
    wxDC& dc_;
};
