/*
 * Opens its own connection to the default X display for each call, copies the window's pixels into
 * a packed RGB buffer and closes the connection again.
 */
#include "window_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::vector<std::uint8_t> shownWindowPixels(unsigned long window, int width, int height)
{
    std::vector<std::uint8_t> rgb;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return rgb;
    }
    if (XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap)) {
        rgb.reserve(std::size_t(width) * height * 3);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned long value = XGetPixel(image, x, y);
                // Takes red from bits 16 to 23, green from 8 to 15: 0x123456 gives 0x12, 0x34,
                // 0x56.
                rgb.insert(rgb.end(), {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)});
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return rgb;
}
