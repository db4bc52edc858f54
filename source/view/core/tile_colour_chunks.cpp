#include "view/core/tile_colour_chunks.h"

#include "view/core/unused_entries.h"

namespace {

// Enough for the widest view of a large screen twice over.
constexpr std::size_t keptChunks = 200;

} // namespace

void TileColourChunks::nextFrame()
{
    ++frame_;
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
    if (!chunk.made || !picture.samePixels(chunk.picture)) {
        chunk.version = ++lastVersion_;
    }
    chunk.picture = std::move(picture);
    chunk.marked = std::move(marked);
    chunk.inputs = inputs;
    chunk.made = true;
    ++chunksMade_;
}
