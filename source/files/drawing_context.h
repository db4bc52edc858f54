#pragma once
// Where palettes, lists and buttons draw sprite icons. The window layer adapts
// the toolkit's device context to it; tests record what is drawn.
#include "files/pixel_image.h"

class DrawingContext {
public:
    virtual ~DrawingContext() = default;
    // Copies the rectangle (0, 0, width, height) of the image to (x, y),
    // opaque.
    virtual void copyRectangle(const PixelImage& image, int x, int y, int width, int height) = 0;
    // Draws the whole image at (x, y), leaving its transparent pixels out.
    virtual void drawTransparent(const PixelImage& image, int x, int y) = 0;
    // Fills the rectangle with a brush of this colour, the context's own pen
    // drawing the edge; the previous brush is given back afterwards.
    virtual void fillRectangle(Rgb brush, int x, int y, int width, int height) = 0;
};
