// The map layer cut into chunks fixed on the map, each known by a hash of
// what is drawn in it.
#include "view/core/map_layer_chunks.h"

#include "model/work_on_cores.h"

#include <gtest/gtest.h>

namespace {

// Checks how MapLayerChunks turns squares given in view pixels into chunks in map pixels, each
// with its squares in drawing order and a hash of them. A frame runs begin, then add or addKept
// from the bottom up, then end, after which drawnChunks can be read. The later tests lay several
// frames into one object, read from chunksCut how many chunks were cut again, and compare the
// result with a new object that was given the same frame.
constexpr Rgba white{255, 255, 255, 255};

// A view of 1000 x 600 map pixels scrolled to (scrollX, scrollY), chunks
// of 256 map pixels.
MapLayerChunks viewAt(int scrollX, int scrollY)
{
    MapLayerChunks chunks;
    // The frame is left open: the caller adds the squares and calls end.
    chunks.begin(scrollX, scrollY, 1000, 600, 256);
    return chunks;
}

// Answers null where nothing was drawn in the chunk, so a test that uses the result unchecked must
// have put a square there.
const MapLayerChunks::Chunk* chunkAt(const MapLayerChunks& chunks, int column, int row)
{
    for (const MapLayerChunks::Chunk* chunk : chunks.drawnChunks()) {
        if (chunk->column == column && chunk->row == row) {
            return chunk;
        }
    }
    return nullptr;
}

} // namespace

TEST(MapLayerChunks, SquaresGoToEveryChunkTheyCoverInMapPixels)
{
    MapLayerChunks chunks = viewAt(100, 0);
    chunks.add({7, 0, 10, 10, 32, 32, white});   // map x 110: chunk 0 only
    chunks.add({8, 0, 140, 230, 32, 32, white}); // map x 240 to 271, y 230 to 261: four chunks
    chunks.end();
    // The view reaches over more chunks than these, but only chunks with something in them are
    // listed.
    ASSERT_EQ(chunks.drawnChunks().size(), 4u);
    const MapLayerChunks::Chunk* first = chunkAt(chunks, 0, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->squares.size(), 2u);
    EXPECT_EQ(first->squares[0], (LayerSquare{7, 0, 110, 10, 32, 32, white}));
    // A sprite over a chunk's edge goes whole into each chunk, with the same map position in all
    // four; it is not cut at the edge as the rectangle of the next test is.
    for (const auto& [column, row] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
        const MapLayerChunks::Chunk* chunk = chunkAt(chunks, column, row);
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(chunk->squares, (std::vector<LayerSquare>{{8, 0, 240, 230, 32, 32, white}}));
    }
}

TEST(MapLayerChunks, ARectangleOverTheViewIsCutToEachChunk)
{
    MapLayerChunks chunks = viewAt(0, 0);
    chunks.add({0, 0, 0, 0, 1000, 600, {0, 0, 0, 128}});
    chunks.end();
    // 1000 x 600 map pixels are 4 x 3 chunks of 256.
    ASSERT_EQ(chunks.drawnChunks().size(), 12u);
    // Chunk (1, 1) starts at 256, 256 and is covered in full.
    EXPECT_EQ(chunkAt(chunks, 1, 1)->squares, (std::vector<LayerSquare>{{0, 0, 256, 256, 256, 256, {0, 0, 0, 128}}}));
    // Column 3 starts at 768 and row 2 at 512, which leaves 1000 - 768 = 232 by 600 - 512 = 88
    // pixels of the view.
    EXPECT_EQ(chunkAt(chunks, 3, 2)->squares, (std::vector<LayerSquare>{{0, 0, 768, 512, 232, 88, {0, 0, 0, 128}}}));
    // Column 4 would start at 1024, beyond the view's 1000 pixels.
    EXPECT_EQ(chunkAt(chunks, 4, 0), nullptr);
}

TEST(MapLayerChunks, AChunkKeepsItsHashWhereverTheViewStandsAndLosesItWhenItsDrawingChanges)
{
    const LayerSquare square{5, 0, 300, 300, 32, 32, white};
    auto hashOf = [](int scrollX, int scrollY, const LayerSquare& mapSquare) {
        MapLayerChunks chunks = viewAt(scrollX, scrollY);
        LayerSquare inView = mapSquare;
        // add takes view pixels, so the scroll is taken off here and put back by the chunks:
        // scrolled to (64, 200), the square is added at (236, 100) and still lies at (300, 300) on
        // the map.
        inView.x -= scrollX;
        inView.y -= scrollY;
        chunks.add(inView);
        chunks.end();
        return chunkAt(chunks, 1, 1)->hash;
    };
    const std::uint64_t hash = hashOf(0, 0, square);
    EXPECT_EQ(hashOf(64, 200, square), hash);
    LayerSquare changed = square;
    const struct {
        const char* what;
        void (*change)(LayerSquare&);
    } changes[] = {
        {"texture", [](LayerSquare& s) { s.texture = 6; }},
        {"texture given to another picture", [](LayerSquare& s) { s.generation = 1; }},
        {"place", [](LayerSquare& s) { s.x += 1; }},
        {"colour", [](LayerSquare& s) { s.colour.red = 127; }},
    };
    for (const auto& c : changes) {
        // Starting from the unchanged square each time, a case differs from it in one field only.
        changed = square;
        c.change(changed);
        EXPECT_NE(hashOf(0, 0, changed), hash) << c.what;
    }
}

TEST(MapLayerChunks, AFrameThatCannotMakeEveryChunkMakesThoseNearestTheMiddleWithinItsBudget)
{
    MapLayerChunks chunks = viewAt(0, 0);
    // Chunks 0 to 3 across row 1, nearest the view's middle (500, 300) chunk
    // 1, then 2, 0 and 3: two squares in chunk 2, one in each other.
    for (const int x : {0, 256, 512, 600, 768}) {
        chunks.add({7, 0, x, 300, 32, 32, white});
    }
    chunks.end();
    std::vector<const MapLayerChunks::Chunk*> all = chunks.drawnChunks();
    auto columnsOf = [](const std::vector<const MapLayerChunks::Chunk*>& taken) {
        std::vector<int> columns;
        for (const MapLayerChunks::Chunk* chunk : taken) {
            columns.push_back(chunk->column);
        }
        return columns;
    };
    // The budget counts squares, not chunks: one in chunk 1 and two in chunk 2 make exactly 3.
    EXPECT_EQ(columnsOf(chunks.nearestWithin(all, 3)), (std::vector<int>{1, 2}));
    // Chunk 2 would bring the count to 3, and the choice ends there: chunk 0, further out, is not
    // taken though its one square would fit.
    EXPECT_EQ(columnsOf(chunks.nearestWithin(all, 2)), (std::vector<int>{1}));
    // One chunk even over the budget, so that every frame makes some.
    EXPECT_EQ(columnsOf(chunks.nearestWithin(all, 0)), (std::vector<int>{1}));
    EXPECT_EQ(columnsOf(chunks.nearestWithin(all, 100)), (std::vector<int>{1, 2, 0, 3}));
}

TEST(MapLayerChunks, ChunksOfAFractionalSizeTakeTheSquaresOverTheirPixels)
{
    // 128 pixels at zoom 9.7: rows of chunks begin at pixels 1241.6 and 2483.2.
    MapLayerChunks chunks;
    chunks.begin(0, 0, 4000, 4000, 1241.6);
    // A pixel belongs to the row in which it begins: 1241 lies before 1241.6 and so in row 0, 1242
    // in row 1, 2483 still in row 1 and 2484 in row 2.
    for (const int y : {1241, 1242, 2483, 2484}) {
        chunks.add({1, 0, 0, y, 32, 1, white});
    }
    chunks.add({2, 0, 0, 2482, 32, 2, white}); // over 2482 and 2483: row 1 only
    chunks.add({3, 0, 0, 1240, 32, 3, white}); // over 1240 to 1242: rows 0 and 1
    chunks.end();
    // Keeps the squares in the order they were added, so the expected lists check the drawing
    // order too.
    auto ysInRow = [&](int row) {
        std::vector<int> ys;
        for (const LayerSquare& square : chunkAt(chunks, 0, row)->squares) {
            ys.push_back(square.y);
        }
        return ys;
    };
    EXPECT_EQ(ysInRow(0), (std::vector<int>{1241, 1240}));
    EXPECT_EQ(ysInRow(1), (std::vector<int>{1242, 2483, 2482, 1240}));
    EXPECT_EQ(ysInRow(2), (std::vector<int>{2484}));
}

namespace {

// A frame of floor blocks and the shade between two floors, laid as a view
// lays them: the lower floor's blocks, the shade, the upper floor's.
struct LaidFrame {
    // Each inner vector holds the squares of one floor block. lay passes their addresses on, so a
    // frame has to stay in place while it is laid.
    std::vector<std::vector<KeptSquare>> lower;
    std::vector<std::vector<KeptSquare>> upper;
};

constexpr Rgba halfBlack{0, 0, 0, 128};

// Lays the frame; recorded names the block (lower ones first) drawn anew.
void lay(MapLayerChunks& chunks, const LaidFrame& frame, std::optional<std::size_t> recorded)
{
    // A made-up generation that depends on the texture alone, so equal frames get equal squares
    // and hashes in any object.
    const auto generation = [](std::uint32_t texture) { return texture + 100; };
    std::size_t block = 0;
    for (const std::vector<KeptSquare>& squares : frame.lower) {
        // The count of blocks runs on from the lower floor into the upper one. An empty recorded
        // equals no number, so then no block is reported as drawn anew.
        chunks.addKept(&squares, true, recorded == block++);
    }
    chunks.add({0, 0, 0, 0, 1000, 600, halfBlack});
    for (const std::vector<KeptSquare>& squares : frame.upper) {
        chunks.addKept(&squares, true, recorded == block++);
    }
    // The kept squares carry generation 0; the one that ends up in the chunks comes from this
    // lookup.
    chunks.end([&](std::uint32_t texture) { return generation(texture); });
}

KeptSquare sprite(std::uint32_t texture, int x, int y)
{
    return {{texture, 0, x, y, 32, 32, white}};
}

// Every chunk as a view laying the frame from nothing cuts it.
void expectCutAsNew(const MapLayerChunks& kept, const LaidFrame& frame)
{
    // The fresh view stands at scroll 0, 0 with chunks of 256, so this fits only frames laid with
    // the same view.
    MapLayerChunks fresh = viewAt(0, 0);
    lay(fresh, frame, std::nullopt);
    // With equal counts and every fresh chunk found among the kept ones, no chunk can be left over
    // from an earlier frame.
    ASSERT_EQ(kept.drawnChunks().size(), fresh.drawnChunks().size());
    for (const MapLayerChunks::Chunk* chunk : fresh.drawnChunks()) {
        const MapLayerChunks::Chunk* keptChunk = chunkAt(kept, chunk->column, chunk->row);
        ASSERT_NE(keptChunk, nullptr);
        EXPECT_EQ(keptChunk->squares, chunk->squares) << chunk->column << "," << chunk->row;
        EXPECT_EQ(keptChunk->hash, chunk->hash) << chunk->column << "," << chunk->row;
    }
}

} // namespace

TEST(MapLayerChunks, AnEditCutsAgainOnlyTheChunksItsBlocksOldOrNewSquaresFallInto)
{
    // Chunks of 256 map pixels; a neighbour drawn after the edited block
    // lies over the same chunk, so the order inside it shows.
    const std::vector<KeptSquare> neighbour{sprite(9, 290, 290)};
    struct Case {
        const char* name;
        bool upper;
        std::vector<KeptSquare> before;
        std::vector<KeptSquare> after;
        std::size_t chunksCut;
    };
    // The counts follow from the chunk edges at multiples of 256. The tall sprite covers 228 to
    // 259 both ways and so touches four chunks; the tile at x 240 reaches 271 and touches two; the
    // sprite at y 240 adds the chunk above the one at (300, 300). The emptied block has no new
    // squares, but its old one still has its chunk cut again.
    const Case cases[] = {
        {"a ground swapped inside one chunk", true, {sprite(1, 300, 300)}, {sprite(2, 300, 300)}, 1},
        {"a tall sprite reaching up into three more chunks", true, {sprite(1, 260, 260)},
         {sprite(1, 260, 260), sprite(3, 228, 228)}, 4},
        {"a tile at a chunk's edge", true, {sprite(1, 240, 100)}, {sprite(2, 240, 100)}, 2},
        {"the floor below seen through the shade", false, {sprite(1, 300, 300)}, {sprite(4, 300, 300), sprite(5, 300, 240)},
         2},
        {"a block emptied", true, {sprite(1, 520, 300)}, {}, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        LaidFrame before{{neighbour}, {neighbour}};
        (each.upper ? before.upper : before.lower).insert((each.upper ? before.upper : before.lower).begin(), each.before);
        // The edited block is the first of its floor. For the upper floor the lower one holds just
        // the neighbour, block 0, which makes the edited block number 1.
        const std::size_t edited = each.upper ? 1 : 0;
        MapLayerChunks chunks;
        // The last argument stands for the content's other inputs. It has to be the same 7 in
        // every frame here, or all chunks would be cut again.
        chunks.begin(0, 0, 1000, 600, 256, 7);
        lay(chunks, before, std::nullopt);
        // The shade covers the whole view, so all 4 x 3 chunks have something in them, and the
        // first frame has none to keep.
        EXPECT_EQ(chunks.chunksCut(), 12u);

        LaidFrame after = before;
        (each.upper ? after.upper : after.lower).front() = each.after;
        chunks.begin(0, 0, 1000, 600, 256, 7);
        lay(chunks, after, edited);
        EXPECT_EQ(chunks.chunksCut(), each.chunksCut);
        expectCutAsNew(chunks, after);

        // Undone: the same chunks again, as they were.
        chunks.begin(0, 0, 1000, 600, 256, 7);
        // The block is named as drawn anew once more, because its squares change back; what was
        // new in the last frame is now old, so the same chunks are touched.
        lay(chunks, before, edited);
        EXPECT_EQ(chunks.chunksCut(), each.chunksCut);
        expectCutAsNew(chunks, before);
    }
}

TEST(MapLayerChunks, AFrameOfAnotherViewOrOtherContentCutsEveryChunk)
{
    const LaidFrame frame{{{sprite(1, 300, 300)}}, {{sprite(2, 600, 300)}}};
    struct Case {
        const char* name;
        int scrollX;
        std::optional<std::uint64_t> contentInputs;
    };
    for (const Case& each : {Case{"scrolled", 32, 7}, Case{"other content", 0, 8}, Case{"content unknown", 0, {}}}) {
        SCOPED_TRACE(each.name);
        MapLayerChunks chunks;
        chunks.begin(0, 0, 1000, 600, 256, 7);
        lay(chunks, frame, std::nullopt);
        chunks.begin(each.scrollX, 0, 1000, 600, 256, each.contentInputs);
        lay(chunks, frame, std::nullopt);
        // Scrolled by 32 the view reaches map pixel 1031 and so into a fifth column, which is why
        // more than 12 are allowed.
        EXPECT_GE(chunks.chunksCut(), 12u);
    }
}

TEST(MapLayerChunks, FloorBlocksLaidOnManyCoresGiveTheChunksOfTheirSquaresAddedOneByOne)
{
    // More squares than one thread cuts: blocks over the whole view, every
    // third one empty, some squares hidden by the zoom, a shade between.
    LaidFrame frame;
    for (int block = 0; block < 3000; ++block) {
        std::vector<KeptSquare> squares;
        if (block % 3 != 0) {
            const int x = block * 37 % 1000, y = block * 53 % 600;
            squares = {sprite(std::uint32_t(block % 50 + 1), x, y), sprite(7, x - 20, y - 20)};
            // The mark must not drop a square in this test: the frame added one by one takes every
            // square whatever its mark.
            squares.back().hiddenWhenZoomed = block % 2 == 0;
        }
        (block < 1500 ? frame.lower : frame.upper).push_back(squares);
    }
    MapLayerChunks oneByOne = viewAt(0, 0);
    const auto addEach = [&](const std::vector<std::vector<KeptSquare>>& blocks) {
        for (const std::vector<KeptSquare>& squares : blocks) {
            for (const KeptSquare& kept : squares) {
                LayerSquare square = kept.square;
                // Squares given to add bring their own generation, so it is set by the same rule
                // as the lookup in lay; otherwise the squares and hashes would differ.
                square.generation = square.texture + 100;
                oneByOne.add(square);
            }
        }
    };
    addEach(frame.lower);
    oneByOne.add({0, 0, 0, 0, 1000, 600, halfBlack});
    addEach(frame.upper);
    oneByOne.end();
    for (const std::size_t workers : {1u, 4u}) {
        SCOPED_TRACE(workers);
        setCoreWorkers(workers);
        MapLayerChunks laid = viewAt(0, 0);
        lay(laid, frame, std::nullopt);
        // This compares two frames laid by addKept on the same number of workers; the loop below
        // compares with the squares added singly, which ties both to the plain way.
        expectCutAsNew(laid, frame);
        ASSERT_EQ(laid.drawnChunks().size(), oneByOne.drawnChunks().size());
        for (const MapLayerChunks::Chunk* chunk : oneByOne.drawnChunks()) {
            const MapLayerChunks::Chunk* laidChunk = chunkAt(laid, chunk->column, chunk->row);
            ASSERT_NE(laidChunk, nullptr);
            EXPECT_EQ(laidChunk->squares, chunk->squares);
            EXPECT_EQ(laidChunk->hash, chunk->hash);
        }
    }
    setCoreWorkers(0);
}

TEST(MapLayerChunks, AFrameShownAgainWithoutAWalkKeepsItsChunks)
{
    const LaidFrame frame{{{sprite(1, 300, 300)}}, {{sprite(2, 600, 300)}}};
    MapLayerChunks chunks;
    chunks.begin(0, 0, 1000, 600, 256, 7);
    lay(chunks, frame, std::nullopt);
    // A second end with no begin and no squares before it cuts nothing, and the chunks stay
    // readable with their squares and hashes.
    chunks.end();
    EXPECT_EQ(chunks.chunksCut(), 0u);
    expectCutAsNew(chunks, frame);
}
