#pragma once
// The pictures of a view zoomed out to a colour a tile, kept from frame to
// frame in square chunks of screen tiles fixed on the map. A chunk is made
// again only when what its pictures are drawn from changed (the floor, the
// drawing switches, a change of the map that says not where: see
// mapContentInputs; or a floor block of its tiles the map marked changed,
// as each tile's colour is its own tile's alone): a settled frame walks no
// tile at all, a scrolled one only the tiles of chunks that came into view,
// one after an edit only those of the chunks the edit touched. Each chunk
// also keeps the cells it holds with a marker, which the frame draws over
// the pictures.
#include "model/position.h"
#include "view/core/tile_colours.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class BaseMap;

class TileColourChunks {
public:
    // Screen tiles of a chunk's side.
    static constexpr int chunkTiles = 128;

    struct Chunk {
        TilePicture picture{0, 0, chunkTiles, chunkTiles};
        // Of what the picture was made, and whether it was made at all.
        std::uint64_t inputs = 0;
        bool made = false;
        // The map's change count when the picture was last found to show
        // the tiles as they are.
        std::uint64_t changeCount = 0;
        // New whenever the picture's pixels changed: a target that keeps the
        // picture as a texture puts it there again only then.
        std::uint64_t version = 0;
        // The cells with a marker, by their own position.
        std::vector<Position> marked;
        long lastFrame = 0;
    };

    // A floor whose tiles a chunk's picture shows, and by how many screen
    // tiles up and left of their own they lie.
    struct FloorShift {
        int floor;
        int shift;
    };

    // A frame of the map begins: chunks left unused for a while go once
    // there are more than the view needs.
    void nextFrame(const BaseMap& map);
    // Whether the chunk at the column and row has to be made (again): it
    // never was, or was made of other inputs, or the map marked a block of
    // the tiles it shows of the floors changed since.
    bool stale(Chunk& chunk, int column, int row, std::uint64_t inputs, const std::vector<FloorShift>& floors) const;
    // The chunk at the column and row of chunks, new (not made) the first
    // time; used now.
    Chunk& chunk(int column, int row);
    // Takes the picture made for the chunk with its markers: a new version
    // only when a pixel differs from the picture before.
    void replace(Chunk& chunk, TilePicture picture, std::vector<Position> marked, std::uint64_t inputs);
    // Chunks made in the frames so far (a test's measure of what a frame had
    // to draw anew).
    long chunksMade() const { return chunksMade_; }

private:
    bool tilesChangedSince(Chunk& chunk, int column, int row, const std::vector<FloorShift>& floors) const;

    std::map<std::pair<int, int>, Chunk> chunks_;
    const BaseMap* map_ = nullptr;
    long frame_ = 0;
    std::uint64_t lastVersion_ = 0;
    long chunksMade_ = 0;
};
