/*
 * Keeps chunk pictures between frames and decides whether one still shows the map as it is. A
 * frame starts with nextFrame, which sets the map that the other methods read; then a chunk is
 * fetched, tested with stale and, where needed, drawn by the caller and handed to replace. The
 * map's change count links the last two: replace stores it, and the test looks for floor blocks
 * marked later than it.
 */
#include "view/core/tile_colour_chunks.h"

#include "model/base_map.h"
#include "model/tile.h"
#include "view/core/unused_entries.h"

#include <algorithm>

namespace {

// Enough for the widest view of a large screen twice over.
constexpr std::size_t keptChunks = 200;
// The index's leaves cover positions 0 to 65535.
constexpr int mapSide = 65536;

} // namespace

void TileColourChunks::nextFrame(const BaseMap& map)
{
    ++frame_;
    map_ = &map;
    // A chunk last used in frame 7 outlives frame 9 and goes in frame 10, if more than 200 are
    // held then.
    dropUnusedEntries(chunks_, keptChunks, frame_, [](Chunk&) {});
}

TileColourChunks::Chunk& TileColourChunks::chunk(int column, int row)
{
    Chunk& chunk = chunks_[{column, row}];
    chunk.lastFrame = frame_;
    return chunk;
}

void TileColourChunks::replace(Chunk& chunk, TilePicture picture, std::vector<Position> marked, std::uint64_t inputs)
{
    // Compared before the old picture is overwritten; the counter is shared by the chunks, so two
    // of them never get the same version.
    if (!chunk.made || !picture.samePixels(chunk.picture)) {
        chunk.version = ++lastVersion_;
    }
    chunk.picture = std::move(picture);
    chunk.marked = std::move(marked);
    chunk.inputs = inputs;
    chunk.made = true;
    chunk.changeCount = map_->changeCount();
    ++chunksMade_;
}

bool TileColourChunks::stale(Chunk& chunk, int column, int row, std::uint64_t inputs,
                             const std::vector<FloorShift>& floors) const
{
    return !chunk.made || chunk.inputs != inputs || tilesChangedSince(chunk, column, row, floors);
}

bool TileColourChunks::tilesChangedSince(Chunk& chunk, int column, int row, const std::vector<FloorShift>& floors) const
{
    const std::uint64_t changeCount = map_->changeCount();
    if (chunk.changeCount == changeCount) {
        return false;
    }
    for (const FloorShift& each : floors) {
        const int left = std::max(column * chunkTiles - each.shift, 0);
        const int top = std::max(row * chunkTiles - each.shift, 0);
        const int right = std::min(column * chunkTiles - each.shift + chunkTiles, mapSide);
        const int bottom = std::min(row * chunkTiles - each.shift + chunkTiles, mapSide);
        // With a shift of 2, column 1 shows the tiles 126 to 253, so the walk starts at 124, the
        // first tile of a leaf 4 tiles wide.
        for (int nodeX = left & ~3; nodeX < right; nodeX += 4) {
            for (int nodeY = top & ~3; nodeY < bottom; nodeY += 4) {
                const QTreeNode* leaf = map_->getLeaf(nodeX, nodeY);
                const FloorBlock* block = leaf ? leaf->floorBlock(each.floor) : nullptr;
                if (block && block->changeMark() > chunk.changeCount) {
                    return true;
                }
            }
        }
    }
    // Later frames of the same count need not look again.
    chunk.changeCount = changeCount;
    return false;
}
