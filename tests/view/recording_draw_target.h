#pragma once
// A draw target that keeps every call of a frame as data.
#include "view/core/draw_target.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <vector>

struct DrawCall {
    enum class Kind { Textured, Flat, Line, Picture };
    Kind kind = Kind::Flat;
    std::uint32_t texture = 0;
    // A square or rectangle from (x, y), width x height; a line from (x, y)
    // to (x2, y2); a colour picture from (x, y) of width x height tiles.
    int x = 0;
    int y = 0;
    int width = 32;
    int height = 32;
    int x2 = 0;
    int y2 = 0;
    Rgba colour{255, 255, 255, 255};
    bool stippled = false;

    friend bool operator==(const DrawCall&, const DrawCall&) = default;
};

std::ostream& operator<<(std::ostream& out, const DrawCall& call);

class RecordingDrawTarget : public DrawTarget {
public:
    void beginFrame(int width, int height, double zoom) override;
    void texturedSquare(std::uint32_t texture, int x, int y, Rgba colour) override;
    void flatRectangle(int x, int y, int width, int height, Rgba colour) override;
    void colourPicture(int x, int y, const PixelImage& image) override;
    void line(int x1, int y1, int x2, int y2, Rgba colour, bool stippled) override;
    void endFrame() override { ++framesEnded; }
    FloorBlockDrawings* floorBlockDrawings() override { return keptBlocks; }
    TileColourChunks* tileColourChunks() override { return keptColours; }
    void keptColourPicture(int x, int y, const PixelImage& image, std::uint64_t key, std::uint64_t version) override;

    std::vector<DrawCall> calls;
    // The images of the colour pictures, in drawing order.
    std::vector<PixelImage> pictures;
    int frameWidth = 0;
    int frameHeight = 0;
    double frameZoom = 0;
    int framesEnded = 0;
    // Given, the renderer keeps what the floor blocks drew in it.
    FloorBlockDrawings* keptBlocks = nullptr;
    // Given, the renderer keeps the pictures of a wide zoom in it.
    TileColourChunks* keptColours = nullptr;
    // The version each kept picture was last drawn in, by its key.
    std::map<std::uint64_t, std::uint64_t> keptVersions;
};
