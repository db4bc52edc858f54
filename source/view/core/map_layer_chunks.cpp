/*
 * Cuts the squares of a frame's map layer into a grid of chunks and hashes what each chunk
 * receives. begin sets the view and the grid, the runs of squares are then laid in drawing order,
 * and end shares them out. If the view and content inputs equal those of the last ended frame, the
 * old chunks stay and cutChanged redoes those under changed runs; otherwise cutAll fills the whole
 * grid. The runs and direct squares of the frame before are held back for that comparison.
 * drawnChunks and nearestWithin then choose from the result.
 */
#include "view/core/map_layer_chunks.h"

#include "model/work_on_cores.h"

#include <algorithm>
#include <cmath>

namespace {

// Floor rather than a plain cast, so pixel -1 falls in chunk -1 and not in chunk 0.
int chunkOf(int position, double chunkSize)
{
    return int(std::floor(position / chunkSize));
}

// The first map pixel of the chunk. chunkOf grows with the position: a
// square lies over the chunk's pixels from it to before the next chunk's.
int firstPixelOf(int chunk, double chunkSize)
{
    // The product and chunkOf's division can round differently, so the loops move this guess until
    // both agree. For chunks of 341.5 pixels chunk 1 starts at 342, since 341 still lies in chunk
    // 0.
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

// The generation goes into the chunk's hash, so a texture whose generation moves on changes the
// hash once the chunk is cut again.
std::uint32_t generationOf(const MapLayerChunks::Generations& generations, std::uint32_t texture)
{
    return generations ? generations(texture) : 0;
}

constexpr std::uint64_t emptyHash = 0xCBF29CE484222325ull;

} // namespace

void MapLayerChunks::begin(int left, int top, int width, int height, double chunkSize,
                           std::optional<std::uint64_t> contentInputs)
{
    view_ = {left, top, width, height, chunkSize, contentInputs};
    keeping_ = contentInputs && lastView_ == view_;
    // Only end sets this again, so a frame that was begun but not ended cannot be the base of the
    // next.
    lastView_.reset();
    runs_.swap(previousRuns_);
    runs_.clear();
    direct_.swap(previousDirect_);
    direct_.clear();
    ended_ = false;
    // The grid, hashes and squares of the last frame stay as they are for cutChanged.
    if (keeping_) {
        return;
    }
    chunkSize_ = chunkSize;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    firstColumn_ = chunkOf(left, chunkSize);
    firstRow_ = chunkOf(top, chunkSize);
    // Counted to the last pixel inside the view: left 500, width 100 and chunks of 512 give
    // columns 0 and 1. An empty width still gives one column.
    columns_ = chunkOf(left + std::max(width, 1) - 1, chunkSize) - firstColumn_ + 1;
    rows_ = chunkOf(top + std::max(height, 1) - 1, chunkSize) - firstRow_ + 1;
    chunks_.resize(std::size_t(columns_) * rows_);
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

void MapLayerChunks::end(const Generations& generations)
{
    if (ended_) {
        // A frame that showed the chunks again without walking the map:
        // the runs were laid already.
        chunksCut_ = 0;
        return;
    }
    if (!keeping_ || !cutChanged(generations)) {
        if (keeping_) {
            // The runs differ from the last frame's: everything is laid
            // and cut as in a frame of a new view.
            keeping_ = false;
            // begin swaps and clears the runs and direct squares, so they are set aside first. It
            // cannot choose to keep again, as lastView_ is empty by now. The view is put back
            // because this call leaves out the content inputs, which the next frame has to
            // compare.
            const View view = view_;
            std::vector<Run> runs = std::move(runs_);
            std::vector<LayerSquare> direct = std::move(direct_);
            begin(view.left, view.top, view.width, view.height, view.chunkSize);
            view_ = view;
            runs_ = std::move(runs);
            direct_ = std::move(direct);
        }
        cutAll(generations);
    }
    keeping_ = false;
    ended_ = true;
    lastView_ = view_;
}

// Squares the run leaves out do not widen the extent; if none is laid it stays empty and the run
// is passed over.
MapLayerChunks::Extent MapLayerChunks::keptExtent(const Run& run)
{
    Extent extent;
    for (const KeptSquare& kept : *run.kept) {
        if (laid(kept, run.withItems)) {
            extent.include(kept.square);
        }
    }
    return extent;
}

void MapLayerChunks::cutAll(const Generations& generations)
{
    std::size_t squares = direct_.size();
    for (const Run& run : runs_) {
        squares += run.kept ? run.kept->size() : 0;
    }
    // Many squares are laid and cut on the cores, as many workers as they
    // are worth; a few stay on this thread.
    // What each floor block covers, that a row of chunks passes over the
    // blocks away from it (and those that lay nothing) at once.
    constexpr std::size_t runsPerTask = 2048;
    // 5000 runs make three tasks, the last from 4096 to 4999. The extents must be complete before
    // the rows below read them.
    forEachTaskOnCores((runs_.size() + runsPerTask - 1) / runsPerTask, squares, [&](std::size_t task) {
        const std::size_t end = std::min(runs_.size(), (task + 1) * runsPerTask);
        for (std::size_t i = task * runsPerTask; i < end; ++i) {
            if (runs_[i].kept) {
                runs_[i].extent = keptExtent(runs_[i]);
            }
        }
    });
    // Each row of chunks takes the squares over it in drawing order.
    forEachTaskOnCores(std::size_t(rows_), squares, [&](std::size_t index) {
        const int row = firstRow_ + int(index);
        const int top = firstPixelOf(row, chunkSize_), bottom = firstPixelOf(row + 1, chunkSize_);
        Chunk* const rowChunks = &chunks_[index * std::size_t(columns_)];
        const auto cut = [&](const LayerSquare& square) {
            // The last covered pixel is x + width - 1: with chunks of 512, a square 32 wide at 480
            // stays in chunk 0 and one at 500 goes into chunks 0 and 1. Clamping keeps the index
            // inside the row.
            const int column0 = std::max(chunkOf(square.x, chunkSize_), firstColumn_);
            const int column1 = std::min(chunkOf(square.x + square.width - 1, chunkSize_), firstColumn_ + columns_ - 1);
            for (int column = column0; column <= column1; ++column) {
                addTo(rowChunks[column - firstColumn_], square);
            }
        };
        const auto over = [&](int y, int height) { return y < bottom && y + height > top; };
        for (const Run& run : runs_) {
            const Extent& extent = run.extent;
            if (extent.empty() || !over(extent.top, extent.bottom - extent.top)) {
                continue;
            }
            if (!run.kept) {
                for (std::size_t i = run.first; i < run.first + run.count; ++i) {
                    if (over(direct_[i].y, direct_[i].height)) {
                        cut(direct_[i]);
                    }
                }
                continue;
            }
            for (const KeptSquare& kept : *run.kept) {
                if (!laid(kept, run.withItems) || !over(kept.square.y, kept.square.height)) {
                    continue;
                }
                LayerSquare square = kept.square;
                // Looked up at each cut because kept squares are carried over from earlier frames;
                // direct squares go in with the number they already hold.
                square.generation = square.texture != 0 ? generationOf(generations, square.texture) : 0;
                cut(square);
            }
        }
    });
    chunksCut_ = chunks_.size();
}

// A kept run counts as changed when it was recorded anew, without a look at its squares. Direct
// squares are gathered afresh each frame, so their values are compared, and a different count is a
// change too.
bool MapLayerChunks::changed(const Run& run, const Run& previous) const
{
    if (run.kept) {
        return run.recorded;
    }
    return !std::equal(direct_.begin() + std::ptrdiff_t(run.first),
                       direct_.begin() + std::ptrdiff_t(run.first + run.count),
                       previousDirect_.begin() + std::ptrdiff_t(previous.first),
                       previousDirect_.begin() + std::ptrdiff_t(previous.first + previous.count));
}

// Returns false, before any chunk is touched, when the runs do not pair up in number and kind; end
// then cuts everything. Pairs are matched by index, which relies on frames of one view laying
// their runs in the same order.
bool MapLayerChunks::cutChanged(const Generations& generations)
{
    if (runs_.size() != previousRuns_.size()) {
        return false;
    }
    std::vector<bool> marked(chunks_.size(), false);
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const Run& run = runs_[i];
        const Run& previous = previousRuns_[i];
        if ((run.kept == nullptr) != (previous.kept == nullptr)) {
            return false;
        }
        if (changed(run, previous)) {
            // Both extents are needed: a square that moved has to leave its old chunks as well as
            // enter its new ones.
            markChunksOf(previous.extent, marked);
            markChunksOf(run.extent, marked);
        }
    }
    // The runs that reach into the rows and columns of the marked chunks,
    // in drawing order: the view's other runs are looked at only once.
    int column0 = firstColumn_ + columns_, column1 = firstColumn_ - 1, row0 = firstRow_ + rows_, row1 = firstRow_ - 1;
    for (std::size_t index = 0; index < chunks_.size(); ++index) {
        if (marked[index]) {
            column0 = std::min(column0, chunks_[index].column);
            column1 = std::max(column1, chunks_[index].column);
            row0 = std::min(row0, chunks_[index].row);
            row1 = std::max(row1, chunks_[index].row);
        }
    }
    chunksCut_ = 0;
    // The bounds began inverted, so they are still crossed if no chunk was marked, and last
    // frame's chunks stand.
    if (column1 < column0) {
        return true;
    }
    // One box round all marked chunks: two in opposite corners take in everything between, so each
    // chunk tests the near runs again below.
    const int markedLeft = firstPixelOf(column0, chunkSize_), markedRight = firstPixelOf(column1 + 1, chunkSize_);
    const int markedTop = firstPixelOf(row0, chunkSize_), markedBottom = firstPixelOf(row1 + 1, chunkSize_);
    std::vector<const Run*> nearRuns;
    for (const Run& run : runs_) {
        const Extent& extent = run.extent;
        if (!extent.empty() && extent.left < markedRight && extent.right > markedLeft && extent.top < markedBottom &&
            extent.bottom > markedTop) {
            nearRuns.push_back(&run);
        }
    }
    for (std::size_t index = 0; index < chunks_.size(); ++index) {
        if (!marked[index]) {
            continue;
        }
        // Cut again from every run over it, in drawing order, as cutAll
        // gives squares to the chunks.
        Chunk& chunk = chunks_[index];
        const int top = firstPixelOf(chunk.row, chunkSize_), bottom = firstPixelOf(chunk.row + 1, chunkSize_);
        // Has to pick the same squares as the row and column tests of cutAll, or a chunk's hash
        // would depend on which way it was cut.
        const auto reaches = [&](const LayerSquare& square) {
            return square.y < bottom && square.y + square.height > top &&
                   chunkOf(square.x, chunkSize_) <= chunk.column &&
                   chunkOf(square.x + square.width - 1, chunkSize_) >= chunk.column;
        };
        chunk.hash = emptyHash;
        chunk.squares.clear();
        ++chunksCut_;
        for (const Run* nearRun : nearRuns) {
            const Run& run = *nearRun;
            const Extent& extent = run.extent;
            if (extent.empty() ||
                !reaches({0, 0, extent.left, extent.top, extent.right - extent.left, extent.bottom - extent.top, {}})) {
                continue;
            }
            if (!run.kept) {
                for (std::size_t i = run.first; i < run.first + run.count; ++i) {
                    if (reaches(direct_[i])) {
                        addTo(chunk, direct_[i]);
                    }
                }
                continue;
            }
            for (const KeptSquare& kept : *run.kept) {
                if (!laid(kept, run.withItems) || !reaches(kept.square)) {
                    continue;
                }
                LayerSquare square = kept.square;
                square.generation = square.texture != 0 ? generationOf(generations, square.texture) : 0;
                addTo(chunk, square);
            }
        }
    }
    return true;
}

// Ends are exclusive, hence the - 1: an extent from 500 to 1100 with chunks of 512 marks columns 0
// to 2. Clamping to the view keeps the indexes inside marked.
void MapLayerChunks::markChunksOf(const Extent& extent, std::vector<bool>& marked) const
{
    if (extent.empty()) {
        return;
    }
    const int row0 = std::max(chunkOf(extent.top, chunkSize_), firstRow_);
    const int row1 = std::min(chunkOf(extent.bottom - 1, chunkSize_), firstRow_ + rows_ - 1);
    const int column0 = std::max(chunkOf(extent.left, chunkSize_), firstColumn_);
    const int column1 = std::min(chunkOf(extent.right - 1, chunkSize_), firstColumn_ + columns_ - 1);
    for (int row = row0; row <= row1; ++row) {
        for (int column = column0; column <= column1; ++column) {
            marked[std::size_t(row - firstRow_) * columns_ + (column - firstColumn_)] = true;
        }
    }
}

// Textured squares are stored whole even where they reach past the chunk, while rectangles are
// clipped to its bounds rounded outwards. With chunks of 341.5 pixels, chunk 1 runs from 341 to
// 683, so a rectangle from 0 to 1000 is stored there with x 341 and width 342.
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
    // Texture, generation, place, size and colour all go in, on top of the squares before. The
    // casts to 32 bits stop a negative coordinate from spreading its sign over the other half of
    // the word.
    std::uint64_t hash = chunk.hash;
    hash = mixed(hash, std::uint64_t(part.generation) << 32 | part.texture);
    hash = mixed(hash, std::uint64_t(std::uint32_t(part.x)) << 32 | std::uint32_t(part.y));
    hash = mixed(hash, std::uint64_t(std::uint32_t(part.width)) << 32 | std::uint32_t(part.height));
    hash = mixed(hash, std::uint64_t(part.colour.red) << 24 | std::uint64_t(part.colour.green) << 16 |
                           std::uint64_t(part.colour.blue) << 8 | part.colour.alpha);
    chunk.hash = hash;
    chunk.squares.push_back(part);
}

// The pointers lead into chunks_, so they hold only until a later begin resizes or refills it.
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
    // The nearest chunk is taken even when it alone exceeds the budget, so a list that is not
    // empty yields at least one. Taking stops at the first that does not fit: sizes 60, 50 and 10
    // with a budget of 100 give only the first.
    while (taken < chunks.size() && (taken == 0 || squares + chunks[taken]->squares.size() <= squareBudget)) {
        squares += chunks[taken]->squares.size();
        ++taken;
    }
    chunks.resize(taken);
    return chunks;
}
