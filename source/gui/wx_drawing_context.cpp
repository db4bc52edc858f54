/*
 * Turns a PixelImage into a wxBitmap pixel by pixel on each call and draws it into the device
 * context it was given, which must outlive this object.
 */
#include "gui/wx_drawing_context.h"

#include "files/pixel_image.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include <algorithm>

namespace {

// The image's pixels; with alpha, its transparent pixels stay out.
wxBitmap bitmapOf(const PixelImage& image, bool withAlpha)
{
    wxImage picture(image.width(), image.height());
    if (withAlpha) {
        // SetAlpha needs the alpha channel to exist, so it is created before the loop.
        picture.InitAlpha();
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgba& pixel = image.at(x, y);
            picture.SetRGB(x, y, pixel.red, pixel.green, pixel.blue);
            if (withAlpha) {
                picture.SetAlpha(x, y, pixel.alpha);
            }
        }
    }
    return wxBitmap(picture);
}

} // namespace

void WxDrawingContext::copyRectangle(const PixelImage& image, int x, int y, int width, int height)
{
    const wxBitmap bitmap = bitmapOf(image, false);
    // The part copied is cut to the image, as a sub-bitmap must lie inside its bitmap: a width of
    // 40 on a 32 pixel image copies 32.
    const int w = std::min(width, image.width());
    const int h = std::min(height, image.height());
    dc_.DrawBitmap(bitmap.GetSubBitmap(wxRect(0, 0, w, h)), x, y, false);
}

void WxDrawingContext::drawTransparent(const PixelImage& image, int x, int y)
{
    dc_.DrawBitmap(bitmapOf(image, true), x, y, true);
}

void WxDrawingContext::fillRectangle(Rgb brush, int x, int y, int width, int height)
{
    // The context belongs to the caller, so its brush is put back afterwards. The pen isn't
    // changed and still draws the rectangle's outline.
    const wxBrush previous = dc_.GetBrush();
    dc_.SetBrush(wxBrush(wxColour(brush.red, brush.green, brush.blue)));
    dc_.DrawRectangle(x, y, width, height);
    dc_.SetBrush(previous);
}
