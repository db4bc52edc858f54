// Steps dropped from the undo history (trimmed to its bound, cut off as the
// redo tail, cleared): their tiles are deleted on several threads and the
// memory they held goes back to the system, while the map and the steps
// that stay are exactly as before.
#include "editing_fixture.h"

#include "model/block_pool.h"
#include "model/item.h"
#include "model/settings.h"
#include "model/tile.h"
#include "sample/sample_map.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

class HistoryDropTest : public EditingTest {
protected:
    // Enough tiles for the records of one step to be taken apart in several
    // slices.
    int32_t width = 200;
    int32_t height = 100;

    void placeArea(uint16_t item)
    {
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t y = 0; y < height; ++y) {
                placeTile(Position(x, y, 7), {item});
            }
        }
    }

    // One batch painting the item on every tile of the area.
    void paintArea(uint16_t item, ActionKind kind)
    {
        std::unique_ptr<Action> action = history().createAction(kind);
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t y = 0; y < height; ++y) {
                action->addTile(paintedCopy(Position(x, y, 7), item));
            }
        }
        document->addAction(std::move(action), 0);
    }

    // Every tile's position and item ids, ground first.
    std::vector<std::tuple<int32_t, int32_t, int32_t, std::vector<uint16_t>>> contents() const
    {
        std::vector<std::tuple<int32_t, int32_t, int32_t, std::vector<uint16_t>>> tiles;
        const Map& placed = document->getMap();
        for (TileIterator it = placed.begin(), end = placed.end(); !(it == end); it.advance()) {
            const Tile& tile = *it->tile;
            std::vector<uint16_t> ids;
            if (tile.ground) {
                ids.push_back(tile.ground->getId());
            }
            for (const Item* item : tile.items) {
                ids.push_back(item->getId());
            }
            tiles.emplace_back(it->x, it->y, it->z, ids);
        }
        return tiles;
    }
};

enum class Drop { trimmed, redoTail, cleared };

struct DropCase {
    const char* name;
    Drop drop;
};

class HistoryDropMemoryTest : public HistoryDropTest, public testing::WithParamInterface<DropCase> {
protected:
    // A step large enough to give its memory back once dropped. What
    // earlier tests freed goes back first, so that the blocks of this one
    // fill chunks of their own rather than the gaps those left.
    HistoryDropMemoryTest()
    {
        width = 600;
        height = 500;
        BlockPool::returnFreeChunks();
    }
};

// Once a large step is dropped, every chunk that held nothing but its tiles
// and items is given back at once: a later count finds none left, and the
// pool holds fewer chunks than before.
TEST_P(HistoryDropMemoryTest, TheChunksOfADroppedStepGoBack)
{
    placeArea(SampleMapItem::coins);
    paintArea(SampleMapItem::rock, ActionKind::paste);
    ASSERT_GT(history().getMemoryTotal(), uint64_t(32) << 20);
    const size_t heldWithStep = BlockPool::heldChunkBytes();
    if (heldWithStep == 0) {
        GTEST_SKIP() << "sanitized builds take every block from the general heap";
    }
    switch (GetParam().drop) {
    case Drop::trimmed:
        settings().setInteger(SettingId::UNDO_MEM_SIZE, 1);
        paint({Position(0, 0, 7)}, ActionKind::draw, 0);
        ASSERT_EQ(history().size(), 1u);
        break;
    case Drop::redoTail:
        history().undo();
        paint({Position(0, 0, 7)}, ActionKind::draw, 0);
        ASSERT_EQ(history().size(), 1u);
        break;
    case Drop::cleared:
        history().clear();
        break;
    }
    history().settleDroppedBatches();
    // The dropped tiles held a grass and a coin item each, at least.
    const size_t droppedBytes = size_t(width) * height * (sizeof(Tile) + 2 * sizeof(Item));
    EXPECT_LT(BlockPool::heldChunkBytes() + droppedBytes / 2, heldWithStep);
    EXPECT_LT(BlockPool::returnFreeChunks(), size_t(1) << 20);
}

INSTANTIATE_TEST_SUITE_P(Drops, HistoryDropMemoryTest,
                         testing::Values(DropCase{"Trimmed", Drop::trimmed}, DropCase{"RedoTail", Drop::redoTail},
                                         DropCase{"Cleared", Drop::cleared}),
                         [](const testing::TestParamInfo<DropCase>& info) { return info.param.name; });

// The oldest, large step trimmed away while the newer ones stay: the map is
// untouched, and the steps left undo to the very map the trimmed step made
// and redo to the last one.
TEST_F(HistoryDropTest, TrimmingLeavesTheMapAndTheStepsLeftAsTheyWere)
{
    placeArea(SampleMapItem::coins);
    paintArea(SampleMapItem::rock, ActionKind::paste);
    const auto afterLarge = contents();
    paint({Position(1, 1, 7), Position(2, 2, 7)}, ActionKind::draw, 0);
    settings().setInteger(SettingId::UNDO_MEM_SIZE, 1);
    paint({Position(2, 2, 7), Position(3, 3, 7)}, ActionKind::paste, 0);
    ASSERT_EQ(history().size(), 2u);
    const auto afterAll = contents();

    history().undo();
    history().undo();
    EXPECT_FALSE(history().canUndo());
    EXPECT_EQ(contents(), afterLarge);
    history().redo();
    history().redo();
    EXPECT_FALSE(history().canRedo());
    EXPECT_EQ(contents(), afterAll);
}

// Cutting off a large redo tail leaves the map as the undos left it and the
// steps before the tail as they were.
TEST_F(HistoryDropTest, DroppingTheRedoTailLeavesTheStepsBefore)
{
    placeArea(SampleMapItem::coins);
    const auto placed = contents();
    paint({Position(5, 5, 7)}, ActionKind::draw, 0);
    const auto afterFirst = contents();
    paintArea(SampleMapItem::rock, ActionKind::paste);
    history().undo();
    paint({Position(6, 6, 7)}, ActionKind::draw, 0);
    ASSERT_EQ(history().size(), 2u);
    const auto afterLast = contents();

    history().undo();
    EXPECT_EQ(contents(), afterFirst);
    history().undo();
    EXPECT_EQ(contents(), placed);
    history().redo();
    history().redo();
    EXPECT_EQ(contents(), afterLast);
}

// A large step cut off as the redo tail is deleted while the next large
// edits, undos and redos go on: they see the map and the steps exactly as
// if it were gone at once.
TEST_F(HistoryDropTest, EditsGoOnWhileADroppedStepIsDeleted)
{
    placeArea(SampleMapItem::coins);
    paintArea(SampleMapItem::rock, ActionKind::paste);
    history().undo();
    const auto placed = contents();
    paintArea(SampleMapItem::bottle, ActionKind::paste);
    const auto afterBottles = contents();
    paintArea(SampleMapItem::rock, ActionKind::paste);
    const auto afterRocks = contents();
    history().undo();
    EXPECT_EQ(contents(), afterBottles);
    history().undo();
    EXPECT_EQ(contents(), placed);
    history().redo();
    history().redo();
    history().settleDroppedBatches();
    EXPECT_EQ(contents(), afterRocks);
    EXPECT_EQ(history().size(), 2u);
}

// Clearing a history with applied steps and a redo tail leaves the map as
// the undos left it.
TEST_F(HistoryDropTest, ClearingLeavesTheMapAsItWas)
{
    placeArea(SampleMapItem::coins);
    paintArea(SampleMapItem::rock, ActionKind::paste);
    paintArea(SampleMapItem::bottle, ActionKind::paste);
    history().undo();
    const auto before = contents();
    history().clear();
    EXPECT_FALSE(history().canUndo());
    EXPECT_FALSE(history().canRedo());
    EXPECT_EQ(contents(), before);
}

} // namespace
