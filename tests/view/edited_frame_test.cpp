// The frame after an edit of a document's map: the kept drawings of the
// floor blocks the edit did not change are laid again, only the changed
// blocks are walked, and the frame draws what a frame that walks every tile
// draws. An edit that cannot say where it changed the map has every block
// walked again.
#include "renderer_fixture.h"

#include "editing/action.h"
#include "editing/action_queue.h"
#include "editing/copy_buffer.h"
#include "editing/map_document.h"
#include "editing/selection.h"
#include "model/item.h"
#include "model/loaded_release.h"
#include "model/settings.h"
#include "model/spawn.h"
#include "support/least_records_on_cores.h"
#include "support/scoped_settings.h"
#include "view/core/floor_block_drawings.h"

#include <functional>

#include <gtest/gtest.h>

class EditedFrameTest : public RendererTest {
protected:
    EditedFrameTest()
    {
        // A new document takes the default release, which must be loaded.
        settings().setInteger(SettingId::DEFAULT_CLIENT_VERSION, release);
        setLoadedClientReleaseId(release);
        document = std::make_unique<MapDocument>(copyBuffer);
        addItemType(grass, 100, {1}).group = ItemGroup::Ground;
        addItemType(bush, 101, {2});
        // Two tiles wide and high: drawn from its tile up and left over the
        // neighbours', which lie in the block up and left of it.
        for (const std::uint16_t picture : {3, 4, 5, 6}) {
            fillPicture(picture, 0x405060u + picture);
        }
        ItemType& tree = types.add(bigTree);
        tree.clientId = 102;
        tree.sprite = &addSprite(102, {3, 4, 5, 6}, 2, 2);
        for (int x = 0; x < 24; ++x) {
            for (int y = 0; y < 16; ++y) {
                place({x, y, 7}, (x + y) % 5 == 0 ? bush : 0);
            }
        }
        place({4, 4, 7}, bigTree);
        place({2, 2, 6}, bush);
        scene.view.zoom = 2;
    }

    ~EditedFrameTest() override
    {
        document.reset();
        setLoadedClientReleaseId(0);
    }

    Map& edited() { return document->getMap(); }
    ActionQueue& history() { return document->getActionQueue(); }

    void place(const Position& position, std::uint16_t item)
    {
        Tile& tile = *edited().getOrCreateTile(position);
        tile.addItem(Item::create(grass));
        if (item != 0) {
            tile.addItem(Item::create(item));
        }
        tile.update();
    }
    // A copy of the tile there (a new one where there is none) with the
    // item added, or with nothing but its ground for 0: as a brush makes it.
    std::unique_ptr<Tile> paintedCopy(const Position& position, std::uint16_t item)
    {
        const Tile* placed = edited().getTile(position);
        std::unique_ptr<Tile> copy = Tile::create(edited().getOrCreateTileCellAt(position));
        if (placed && item != 0) {
            copy = placed->deepCopy();
        } else {
            copy->addItem(Item::create(grass));
        }
        if (item != 0) {
            copy->addItem(Item::create(item));
        }
        copy->update();
        return copy;
    }
    // One step of the history holding the painted copies.
    void paint(std::initializer_list<Position> positions, std::uint16_t item)
    {
        std::unique_ptr<Action> action = history().createAction(ActionKind::draw);
        for (const Position& position : positions) {
            action->addTile(paintedCopy(position, item));
        }
        document->addAction(std::move(action), 0);
    }

    std::vector<DrawCall> walkedFrame()
    {
        target.keptBlocks = nullptr;
        MapRenderer(target, *store, edited(), scene, options).renderFrame();
        return target.calls;
    }
    // A frame laid from the kept drawings, with the cells it walked.
    std::pair<std::vector<DrawCall>, long> keptFrame()
    {
        target.keptBlocks = &kept;
        MapRenderer renderer(target, *store, edited(), scene, options);
        renderer.renderFrame();
        return {target.calls, renderer.cellsWalked()};
    }
    // The kept frame after the change matches a walked one; answers the
    // cells it walked.
    long cellsWalkedAfter(const std::function<void()>& change)
    {
        change();
        auto [calls, walked] = keptFrame();
        EXPECT_EQ(calls, walkedFrame());
        return walked;
    }

    static constexpr std::uint16_t grass = 10, bush = 11, bigTree = 12;
    static constexpr int release = 20;
    ScopedDefaultSettings defaultSettings;
    CopyBuffer copyBuffer;
    std::unique_ptr<MapDocument> document;
    FloorBlockDrawings kept;
};

TEST_F(EditedFrameTest, AnEditWalksOnlyTheBlocksItChanged)
{
    const struct {
        const char* edit;
        std::function<void()> apply;
        long cellsWalked;
    } edits[] = {
        {"a tile painted", [&] { paint({{9, 9, 7}}, bush); }, 16},
        {"undone", [&] { history().undo(); }, 16},
        {"redone", [&] { history().redo(); }, 16},
        {"two tiles of a block and one of another", [&] { paint({{8, 8, 7}, {11, 11, 7}, {12, 8, 7}}, bush); }, 32},
        {"a tile where the map had no block", [&] { paint({{30, 20, 7}}, bush); }, 16},
        {"that undone", [&] { history().undo(); }, 16},
        {"the tile of a sprite that reaches into the block beside it", [&] { paint({{4, 4, 7}}, 0); }, 16},
        {"that undone", [&] { history().undo(); }, 16},
        {"a tile such a sprite reaches over", [&] { paint({{3, 3, 7}}, bush); }, 16},
        {"a tile of a floor the view does not show", [&] { paint({{2, 2, 6}}, 0); }, 0},
        {"a tile of the floor below the view, seen through it",
         [&] {
             scene.view.floor = 6;
             keptFrame();
             paint({{13, 5, 7}}, bush);
         },
         16},
        {"a tile of the view's own floor over it", [&] { paint({{5, 5, 6}}, bush); }, 16},
    };
    for (const bool onCores : {false, true}) {
        SCOPED_TRACE(onCores ? "swapped on the cores" : "swapped in order");
        LeastRecordsOnCores threshold(onCores ? 0 : 1'000'000);
        scene.view.floor = 7;
        keptFrame();
        for (const auto& [edit, apply, cellsWalked] : edits) {
            SCOPED_TRACE(edit);
            EXPECT_EQ(cellsWalkedAfter(apply), cellsWalked);
            EXPECT_EQ(keptFrame().second, 0) << "the next frame walks nothing";
        }
    }
}

TEST_F(EditedFrameTest, AChangeThatSaysNotWhereWalksEveryBlock)
{
    const long everyBlock = keptFrame().second;
    ASSERT_GT(everyBlock, 16);
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"tiles changed in place", [&] { edited().noteTilesChanged(); }},
        {"the map marked changed (a house removed)", [&] { edited().setChanged(); }},
        {"the selection emptied", [&] { document->getSelection().deselectAll(); }},
    };
    for (const auto& [change, apply] : changes) {
        SCOPED_TRACE(change);
        EXPECT_EQ(cellsWalkedAfter(apply), everyBlock);
    }
}

TEST_F(EditedFrameTest, ASpawnPlacedShadesTheTilesOfItsAreaInOtherBlocks)
{
    const long everyBlock = keptFrame().second;
    std::unique_ptr<Action> action = history().createAction(ActionKind::draw);
    std::unique_ptr<Tile> copy = paintedCopy({9, 9, 7}, bush);
    copy->spawn = std::make_unique<Spawn>(3);
    action->addTile(std::move(copy));
    document->addAction(std::move(action), 0);
    EXPECT_EQ(cellsWalkedAfter([] {}), everyBlock) << "the area's counts say not which blocks they changed";
    EXPECT_EQ(cellsWalkedAfter([&] { history().undo(); }), everyBlock);
}
