#include "view/core/map_layer_chunks.h"

#include "model/work_on_cores.h"

#include <algorithm>
#include <cmath>

namespace {

int chunkOf(int position, double chunkSize)
{
    return int(std::floor(position / chunkSize));
}

// The first map pixel of the chunk. chunkOf grows with the position: a
// square lies over the chunk's pixels from it to before the next chunk's.
int firstPixelOf(int chunk, double chunkSize)
{
    int pixel = int(std::ceil(chunk * chunkSize));
    while (chunkOf(pixel - 1, chunkSize) >= chunk) {
        --pixel;
    }
    while (chunkOf(pixel, chunkSize) < chunk) {
        ++pixel;
    }
    return pixel;
}

std::uint64_t mixed(std::uint64_t hash, std::uint64_t value)
{
    hash = (hash ^ value) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
}

constexpr std::uint64_t emptyHash = 0xCBF29CE484222325ull;

// Fewer squares than this are cut on the calling thread.
constexpr std::size_t squaresWorthThreads = 4096;

} // namespace

void MapLayerChunks::begin(int left, int top, int width, int height, double chunkSize)
{
    chunkSize_ = chunkSize;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    firstColumn_ = chunkOf(left, chunkSize);
    firstRow_ = chunkOf(top, chunkSize);
    columns_ = chunkOf(left + std::max(width, 1) - 1, chunkSize) - firstColumn_ + 1;
    rows_ = chunkOf(top + std::max(height, 1) - 1, chunkSize) - firstRow_ + 1;
    chunks_.resize(std::size_t(columns_) * rows_);
    squares_.clear();
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            Chunk& chunk = chunks_[std::size_t(row) * columns_ + column];
            chunk.column = firstColumn_ + column;
            chunk.row = firstRow_ + row;
            chunk.hash = emptyHash;
            chunk.squares.clear();
        }
    }
}

void MapLayerChunks::end()
{
    const auto cutRow = [&](std::size_t index) {
        const int row = firstRow_ + int(index);
        const int top = firstPixelOf(row, chunkSize_), bottom = firstPixelOf(row + 1, chunkSize_);
        Chunk* const rowChunks = &chunks_[index * std::size_t(columns_)];
        for (const LayerSquare& square : squares_) {
            if (square.y >= bottom || square.y + square.height <= top) {
                continue;
            }
            const int column0 = std::max(chunkOf(square.x, chunkSize_), firstColumn_);
            const int column1 = std::min(chunkOf(square.x + square.width - 1, chunkSize_), firstColumn_ + columns_ - 1);
            for (int column = column0; column <= column1; ++column) {
                addTo(rowChunks[column - firstColumn_], square);
            }
        }
    };
    // Each row of chunks takes the squares over it in drawing order: many
    // squares are cut a row a core, a few sooner than a thread starts.
    if (squares_.size() < squaresWorthThreads) {
        for (std::size_t index = 0; index < std::size_t(rows_); ++index) {
            cutRow(index);
        }
    } else {
        forEachTaskOnCores(std::size_t(rows_), cutRow);
    }
    squares_.clear();
}

void MapLayerChunks::addTo(Chunk& chunk, const LayerSquare& square)
{
    LayerSquare part = square;
    if (part.texture == 0) {
        // A rectangle over many chunks (the shade) is the same in each chunk
        // it covers whole, wherever the view stands.
        const int left = int(std::floor(chunk.column * chunkSize_)), top = int(std::floor(chunk.row * chunkSize_));
        const int right = int(std::ceil((chunk.column + 1) * chunkSize_));
        const int bottom = int(std::ceil((chunk.row + 1) * chunkSize_));
        part.x = std::max(square.x, left);
        part.y = std::max(square.y, top);
        part.width = std::min(square.x + square.width, right) - part.x;
        part.height = std::min(square.y + square.height, bottom) - part.y;
    }
    std::uint64_t hash = chunk.hash;
    hash = mixed(hash, std::uint64_t(part.generation) << 32 | part.texture);
    hash = mixed(hash, std::uint64_t(std::uint32_t(part.x)) << 32 | std::uint32_t(part.y));
    hash = mixed(hash, std::uint64_t(std::uint32_t(part.width)) << 32 | std::uint32_t(part.height));
    hash = mixed(hash, std::uint64_t(part.colour.red) << 24 | std::uint64_t(part.colour.green) << 16 |
                           std::uint64_t(part.colour.blue) << 8 | part.colour.alpha);
    chunk.hash = hash;
    chunk.squares.push_back(part);
}

std::vector<const MapLayerChunks::Chunk*> MapLayerChunks::drawnChunks() const
{
    std::vector<const Chunk*> drawn;
    for (const Chunk& chunk : chunks_) {
        if (!chunk.squares.empty()) {
            drawn.push_back(&chunk);
        }
    }
    return drawn;
}

std::vector<const MapLayerChunks::Chunk*> MapLayerChunks::nearestWithin(std::vector<const Chunk*> chunks,
                                                                        std::size_t squareBudget) const
{
    const double middleX = left_ + width_ / 2.0, middleY = top_ + height_ / 2.0;
    auto distance = [&](const Chunk* chunk) {
        const double dx = (chunk->column + 0.5) * chunkSize_ - middleX;
        const double dy = (chunk->row + 0.5) * chunkSize_ - middleY;
        return dx * dx + dy * dy;
    };
    std::stable_sort(chunks.begin(), chunks.end(),
                     [&](const Chunk* a, const Chunk* b) { return distance(a) < distance(b); });
    std::size_t squares = 0, taken = 0;
    while (taken < chunks.size() && (taken == 0 || squares + chunks[taken]->squares.size() <= squareBudget)) {
        squares += chunks[taken]->squares.size();
        ++taken;
    }
    chunks.resize(taken);
    return chunks;
}
