#pragma once
// What the cells of each floor block drew into the map layer, kept from
// frame to frame while what they are drawn from stays the same (the block's
// tiles, the floor, the drawing switches: see mapContentInputs). A cell
// draws from its own tile and bookkeeping alone, whatever squares its
// sprites reach, so an edit that marked the blocks it changed has only those
// walked again (see FloorBlock::changeMark). A frame scrolled or
// zoomed from the last one lays the kept squares again rather than walk the
// tiles and their items: only the blocks that came into view are walked. A
// drawing made with the items keeps which squares the zoom hides with them,
// and serves the zooms that hide them as well.
#include "view/core/draw_target.h"
#include "view/core/map_layer_chunks.h"
#include "view/core/texture_request.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class BaseMap;
class FloorBlock;

class FloorBlockDrawings {
public:
    // A frame of the map begins whose drawings are those of the inputs: none
    // kept of other inputs serves it (their storage serves its own), nor one
    // of a block the map marked changed since it was drawn; those left
    // unused for a while go once there are more than a few views need.
    void beginFrame(std::uint64_t inputs, const BaseMap& map);
    // Forgets every drawing (the textures they name were given to others).
    void clear();
    // The squares of the block of the leaf at (nodeX, nodeY) of the floor,
    // in drawing order; none when the block has to be drawn (again): its
    // tiles changed, or the frame shows the items and the drawing was made
    // without.
    const std::vector<KeptSquare>* find(int nodeX, int nodeY, int floor, bool withItems);
    // Empty storage for the block's squares drawn with or without the
    // items, kept from now on.
    std::vector<KeptSquare>& keep(int nodeX, int nodeY, int floor, bool withItems);
    // Storage for the texture requests of the blocks a frame records, one
    // list a task, kept from frame to frame.
    std::vector<std::vector<TextureRequest>>& requestLists() { return requestLists_; }

private:
    struct Entry {
        std::vector<KeptSquare> squares;
        // Of what it was drawn.
        std::uint64_t inputs = 0;
        bool withItems = false;
        long lastFrame = 0;
        // The map's block there, none while it had none, and the map's change
        // count and count of blocks made when it was last found unchanged.
        const FloorBlock* block = nullptr;
        std::uint64_t changeCount = 0;
        std::uint64_t blocksMade = 0;
    };
    static std::uint64_t keyOf(int nodeX, int nodeY, int floor);
    bool changedSinceDrawn(Entry& entry) const;

    std::unordered_map<std::uint64_t, Entry> entries_;
    std::vector<std::vector<TextureRequest>> requestLists_;
    std::uint64_t inputs_ = 0;
    const BaseMap* map_ = nullptr;
    long frame_ = 0;
};

// Takes down what a floor block draws, in map pixels of the map. The
// squares of sprites' pictures have their textures only once the block is
// recorded (see nameTextures): blocks are recorded side by side.
class FloorBlockRecorder : public DrawTarget {
public:
    FloorBlockRecorder(int scrollX, int scrollY, std::vector<KeptSquare>& squares,
                       std::vector<TextureRequest>& requests)
        : scrollX_(scrollX), scrollY_(scrollY), squares_(squares), requests_(requests)
    {
    }
    void beginFrame(int, int, double) override {}
    void texturedSquare(std::uint32_t texture, int x, int y, Rgba colour) override
    {
        squares_.push_back({{texture, 0, x + scrollX_, y + scrollY_, 32, 32, colour}, hiddenWhenZoomed});
    }
    // A square of the picture, its texture named by nameTextures.
    void requestedSquare(const TextureRequest& request, int x, int y, Rgba colour)
    {
        requests_.push_back(request);
        texturedSquare(unnamedTexture, x, y, colour);
    }
    void flatRectangle(int x, int y, int width, int height, Rgba colour) override
    {
        squares_.push_back({{0, 0, x + scrollX_, y + scrollY_, width, height, colour}, hiddenWhenZoomed});
    }
    // Neither is drawn for a cell.
    void colourPicture(int, int, const PixelImage&) override {}
    void line(int, int, int, int, Rgba, bool) override {}
    void endFrame() override {}

    // Whether what is drawn now is hidden by the zoom.
    bool hiddenWhenZoomed = false;
    // What a requested square holds until it is named.
    static constexpr std::uint32_t unnamedTexture = 0xFFFFFFFF;

private:
    int scrollX_;
    int scrollY_;
    std::vector<KeptSquare>& squares_;
    std::vector<TextureRequest>& requests_;
};

// Gives the requested squares of a recorded block, in drawing order, the
// textures of the requests from the first on, and leaves out those whose
// picture has none; returns the request after the last taken. Makes
// textures: only on the thread that draws.
std::size_t nameTextures(std::vector<KeptSquare>& squares, const std::vector<TextureRequest>& requests,
                         std::size_t first);
