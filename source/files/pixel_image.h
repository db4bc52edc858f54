#pragma once
// A picture in memory: width x height pixels of red, green, blue and alpha,
// rows from the top. Icons and editor pictures are held this way; the window
// layer turns them into the toolkit's bitmaps.
#include <cstdint>
#include <vector>

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;
    bool operator==(const Rgba&) const = default;
};

class PixelImage {
public:
    PixelImage(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba& at(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
    const Rgba& at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    const std::vector<Rgba>& pixels() const { return pixels_; }
    void fill(Rgba colour) { pixels_.assign(pixels_.size(), colour); }

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};
