/*
 * Drives brushes through a map document on a 20 by 20 field of grass and compares the item ids on
 * the tiles with what the brush materials call for. A stroke is worked out as a footprint of
 * painted tiles and a ring that takes those in; the document paints the first and then borders or
 * joins the second, within one undo step. Doodads are filled into a preview map first and stamped
 * from there. The brush, size and shape live in a shared context and carry over between strokes,
 * so the order of calls matters. Passes over the whole map add no undo step.
 */
#include "brush_fixture.h"
#include "scripted_document_host.h"
#include "test_materials.h"

#include "editing/brush.h"
#include "editing/brush_footprint.h"
#include "editing/copy_buffer.h"
#include "editing/doodad_brush.h"
#include "editing/doodad_preview.h"
#include "editing/ground_brush.h"
#include "editing/map_document.h"
#include "editing/table_brush.h"
#include "model/item_type.h"
#include "model/settings.h"
#include "support/scripted_front_end.h"

#include <algorithm>
#include <map>

namespace {

using Ids = std::vector<uint16_t>;

// Grass 10 and sand 11 (with the border set 1 of 201 to 212 towards every
// brush), the counter table, two composite huts and a draggable flower.
const std::string materials = std::string(fullBorderSet) + counterTable + R"(
  <brush name="grass" type="ground" z-order="1"><item id="10" chance="1"/></brush>
  <brush name="sand" type="ground" z-order="2"><item id="11" chance="1"/><border align="outer" id="1"/></brush>
  <brush name="hut" type="doodad" one_size="true"><composite chance="1">
      <tile x="0" y="0"><item id="600"/></tile><tile x="1" y="0"><item id="601"/></tile>
      <tile x="0" y="1"><item id="602"/></tile></composite></brush>
  <brush name="sturdy hut" type="doodad" one_size="true" on_blocking="true"><composite chance="1">
      <tile x="0" y="0"><item id="610"/></tile><tile x="1" y="0"><item id="611"/></tile></composite></brush>
  <brush name="flower" type="doodad" draggable="true"><item id="620" chance="1"/></brush>
  <brush name="stone" type="wall">
    <wall type="pole"><item id="100" chance="1"/></wall>
    <wall type="horizontal"><item id="106" chance="1"/></wall>
    <wall type="vertical"><item id="109" chance="1"/></wall>
  </brush>
  <border id="3" type="optional"><borderitem edge="n" item="231"/></border>
  <brush name="moss" type="ground" z-order="3"><item id="16" chance="1"/><optional id="3"/></brush>)";

class MapDrawingTest : public BrushTest {
protected:
    MapDrawingTest()
    {
        const std::vector<std::string> warnings = load(materials);
        // The message is built only when the check fails, so front() is never called on an empty
        // list.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        // The materials define no eraser and no optional border tool; the tests find those two by
        // name only after this call.
        brushRegistry().initBuiltinBrushes();
        // A blocking item.
        itemTypes().findItemType(650)->unpassable = true;
        document = std::make_unique<MapDocument>(copyBuffer);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                // Set directly and not through the history, so the first stroke of a test is batch
                // 0. Outside columns and rows 0 to 19 the map has no tiles.
                doc().getOrCreateTile(x, y, 7)->ground = Item::create(10);
            }
        }
    }
    // Takes the document down while the front end, the host and the copy buffer it works with are
    // still there.
    ~MapDrawingTest() override { document.reset(); }

    Map& doc() { return document->getMap(); }
    // Tells a missing tile from a bare one: no tile gives an empty list, while a tile without
    // ground gives 0 in the first place, as the erasing tests expect.
    Ids idsAt(int x, int y) const
    {
        const Tile* tile = document->getMap().getTileAt(x, y, 7);
        return tile ? tileIds(*tile) : Ids{};
    }
    void use(const std::string& name) { context.currentBrush = brushRegistry().getBrush(name); }
    // Paints or erases with the brush, size and shape the context holds at the moment. As the
    // context starts out, that is one painted tile and a ring of the 3 by 3 tiles around it.
    void stroke(const Position& centre, bool draw = true)
    {
        BrushFootprint footprint = collectBrushFootprint(centre, context.size, context.shape, MapBounds{});
        document->applyBrushWithBorders(context, footprint.painted, footprint.ring, false, draw);
    }

    ScopedScriptedFrontEnd frontEnd;
    ScopedDocumentHost host;
    CopyBuffer copyBuffer;
    std::unique_ptr<MapDocument> document;
    BrushContext context;
    BaseMap preview;
};

TEST_F(MapDrawingTest, AGroundStrokeIsOneStepThatReBordersItsRing)
{
    // Keeps the tile objects themselves, not their contents: undoing has to put the very same
    // tiles back on the map, not equal copies.
    std::map<std::pair<int, int>, const Tile*> before;
    for (int y = 9; y <= 11; ++y) {
        for (int x = 9; x <= 11; ++x) {
            before[{x, y}] = doc().getTileAt(x, y, 7);
        }
    }
    use("sand");
    stroke(Position(10, 10, 7));
    ActionQueue& history = document->getActionQueue();
    ASSERT_EQ(history.size(), 1u);
    const BatchAction& batch = history.getBatch(0);
    EXPECT_EQ(batch.getKind(), ActionKind::draw);
    // The paint and the border pass are two actions in one batch: the first changes the centre,
    // the second all 9 tiles of the ring, the centre among them.
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch.getActions()[0]->size(), 1u);
    EXPECT_EQ(batch.getActions()[1]->size(), 9u);
    // Exactly the ring of the border pass, nothing beyond it.
    const std::map<std::pair<int, int>, Ids> expected = {
        {{9, 9}, {10, 208}},  {{10, 9}, {10, 203}},  {{11, 9}, {10, 207}},
        {{9, 10}, {10, 202}}, {{10, 10}, {11}},      {{11, 10}, {10, 204}},
        {{9, 11}, {10, 206}}, {{10, 11}, {10, 201}}, {{11, 11}, {10, 205}},
    };
    for (int y = 7; y <= 13; ++y) {
        for (int x = 7; x <= 13; ++x) {
            const auto found = expected.find({x, y});
            const Ids want = found == expected.end() ? Ids{10} : found->second;
            EXPECT_EQ(idsAt(x, y), want) << x << "," << y;
        }
    }
    history.undo();
    for (const auto& [position, tile] : before) {
        EXPECT_EQ(doc().getTileAt(position.first, position.second, 7), tile);
    }
    EXPECT_EQ(idsAt(10, 10), (Ids{10}));
    history.redo();
    EXPECT_EQ(idsAt(10, 9), (Ids{10, 203}));
    // Erasing the sand re-borders its own position too.
    stroke(Position(10, 10, 7), false);
    EXPECT_EQ(idsAt(10, 10), (Ids{0}));
}

TEST_F(MapDrawingTest, WithoutAutomagicOnlyThePaintedTilesChange)
{
    settings().setInteger(SettingId::USE_AUTOMAGIC, 0);
    use("sand");
    stroke(Position(10, 10, 7));
    // The border pass would be the second action of the batch, so with automagic off only the
    // paint is left.
    EXPECT_EQ(document->getActionQueue().getBatch(0).size(), 1u);
    EXPECT_EQ(idsAt(10, 10), (Ids{11}));
    EXPECT_EQ(idsAt(10, 9), (Ids{10}));
}

TEST_F(MapDrawingTest, AStrokeAtTheMapsEdgeStaysOnTheMap)
{
    use("sand");
    context.size = 1;
    const uint64_t tiles = doc().getTileCount();
    BrushFootprint footprint = collectBrushFootprint(Position(0, 0, 7), 1, BrushShape::SQUARE, MapBounds{});
    // Size 1 covers columns and rows -1 to 1, of which 0 and 1 are on the map: 2 by 2 is 4. The
    // ring reaches one further, to 2, and keeps 3 by 3, which is 9.
    EXPECT_EQ(footprint.painted.size(), 4u);
    EXPECT_EQ(footprint.ring.size(), 9u);
    document->applyBrushWithBorders(context, footprint.painted, footprint.ring, false, true);
    EXPECT_EQ(idsAt(0, 0), (Ids{11}));
    EXPECT_EQ(idsAt(2, 0), (Ids{10, 204}));
    EXPECT_EQ(doc().getTileCount(), tiles);
    // Positions past the map's size or off the floors never reach the
    // index, whatever list the caller hands.
    std::vector<Position> outside = {Position(-1, 5, 7), Position(5, doc().getHeight(), 7), Position(5, 5, 16)};
    std::vector<Position> ring = outside;
    document->applyBrushWithBorders(context, outside, ring, false, true);
    EXPECT_EQ(doc().getTileCount(), tiles);
    const MapBounds small{64, 64};
    // The circle of size 1 is a centre with its four neighbours. At the last corner of a 64 by 64
    // map the eastern and the southern one fall off, so 3 of 5 are left.
    EXPECT_EQ(collectBrushFootprint(Position(63, 63, 7), 1, BrushShape::CIRCLE, small).painted.size(), 3u);
    EXPECT_EQ(collectDoorFootprint(Position(0, 0, 0), small).ring.size(), 2u);
    EXPECT_EQ(clipToMap(outside, small).size(), 0u);
}

TEST_F(MapDrawingTest, TableStrokesAlignWithoutAutomagic)
{
    settings().setInteger(SettingId::USE_AUTOMAGIC, 0);
    use("counter");
    stroke(Position(5, 5, 7));
    // A counter alone is 306. Each further stroke aligns its neighbour again as well: with a
    // counter to the east it becomes 303, with one to the west 302, and between two 304.
    EXPECT_EQ(idsAt(5, 5), (Ids{10, 306}));
    stroke(Position(6, 5, 7));
    EXPECT_EQ(idsAt(5, 5), (Ids{10, 303}));
    EXPECT_EQ(idsAt(6, 5), (Ids{10, 302}));
    stroke(Position(7, 5, 7));
    EXPECT_EQ(idsAt(6, 5), (Ids{10, 304}));
}

TEST_F(MapDrawingTest, TheEraserReAlignsAndReBordersItsRing)
{
    use("counter");
    stroke(Position(5, 5, 7));
    stroke(Position(6, 5, 7));
    use("sand");
    stroke(Position(8, 5, 7));
    ASSERT_EQ(idsAt(7, 5), (Ids{10, 202}));
    use("Eraser");
    settings().setInteger(SettingId::ERASER_LEAVE_UNIQUE, 0);
    stroke(Position(6, 5, 7));
    // Drawing with the eraser takes the counter and leaves the grass, and the counter beside it,
    // alone once more, turns back from 303 to 306.
    EXPECT_EQ(idsAt(6, 5), (Ids{10}));
    EXPECT_EQ(idsAt(5, 5), (Ids{10, 306}));
    // Erasing takes the ground too; the border it laid beside goes with it.
    stroke(Position(8, 5, 7), false);
    EXPECT_EQ(idsAt(8, 5), (Ids{0}));
    EXPECT_EQ(idsAt(7, 5), (Ids{10}));
}

TEST_F(MapDrawingTest, CompositeDoodadsLandAtTheirOffsets)
{
    use("hut");
    // The preview is filled from the current brush, so it has to be filled again after each change
    // of brush. The hut has a single composite of three tiles, which leaves nothing to chance.
    fillDoodadPreview(preview, context);
    EXPECT_EQ(preview.getTileCount(), 3u);
    // A blocking target stops the whole tile of the composite there.
    doc().getTileAt(6, 5, 7)->items.push_back(Item::create(650));
    // The item went straight into the tile's list, so the tile is brought up to date before the
    // blocking check looks at it.
    doc().getTileAt(6, 5, 7)->update();
    document->drawAt(context, preview, Position(5, 5, 7), false);
    // Each preview tile lands at its offset from the position: (0, 0) puts 600 on (5, 5), (0, 1)
    // puts 602 on (5, 6), and (1, 0) would put 601 on the blocked (6, 5).
    EXPECT_EQ(idsAt(5, 5), (Ids{10, 600}));
    EXPECT_EQ(idsAt(6, 5), (Ids{10, 650}));
    EXPECT_EQ(idsAt(5, 6), (Ids{10, 602}));
    // With the parameter (Shift or Alt) it lands anyway.
    document->drawAt(context, preview, Position(5, 5, 7), true);
    EXPECT_EQ(idsAt(6, 5), (Ids{10, 650, 601}));
    // The brush's own flag allows blocking targets; a target off the map is
    // skipped.
    use("sturdy hut");
    fillDoodadPreview(preview, context);
    document->drawAt(context, preview, Position(6, 5, 7), false);
    EXPECT_EQ(idsAt(6, 5), (Ids{10, 650, 601, 610}));
    EXPECT_EQ(idsAt(7, 5), (Ids{10, 611}));
    const uint64_t tiles = doc().getTileCount();
    document->drawAt(context, preview, Position(doc().getWidth() - 1, 5, 7), false);
    // The last column had no tile, so 610 makes one there. 611 would fall one column past the map,
    // which leaves the count one higher and not two.
    EXPECT_EQ(doc().getTileCount(), tiles + 1);
}

TEST_F(MapDrawingTest, ADraggedDoodadKeepsPlacing)
{
    use("flower");
    // Filled once for the whole drag: stamping does not use the preview up.
    fillDoodadPreview(preview, context);
    for (int x = 0; x < 4; ++x) {
        document->drawAt(context, preview, Position(x, 3, 7), false);
    }
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(idsAt(x, 3), (Ids{10, 620})) << x;
    }
    // Without its own flag a doodad does not stack on itself.
    document->drawAt(context, preview, Position(0, 3, 7), false);
    EXPECT_EQ(idsAt(0, 3), (Ids{10, 620}));
}

TEST_F(MapDrawingTest, WallsWithAltJoinOnlyEachOther)
{
    use("stone");
    doc().getTileAt(5, 7, 7)->items.push_back(Item::create(100));
    const std::vector<Position> painted = {Position(5, 8, 7), Position(6, 8, 7), Position(7, 8, 7)};
    std::vector<Position> ring = painted;
    document->applyBrushWithBorders(context, painted, ring, true, true);
    // With Alt there is no second pass over the ring, so the batch holds the painted walls alone,
    // and the pole to the north at (5, 7) is not looked at.
    ASSERT_EQ(document->getActionQueue().getBatch(0).size(), 1u);
    // The ends have no end pieces: the fallback looks north and west only.
    EXPECT_EQ(idsAt(5, 8), (Ids{10, 100}));
    // The walls at 6 and 7 each have one to the west and lie horizontally. The wall at 5 has a
    // neighbour only to the east, where the fallback does not look, and stays a pole.
    EXPECT_EQ(idsAt(6, 8), (Ids{10, 106}));
    EXPECT_EQ(idsAt(7, 8), (Ids{10, 106}));
    EXPECT_EQ(idsAt(5, 7), (Ids{10, 100}));
    // Without Alt the ring is aligned against the map: the wall to the
    // north joins (north and east, no diagonal piece: the fallback's
    // vertical); the old pole, joined only from the south, stays a pole.
    ring = {Position(5, 7, 7), Position(5, 8, 7), Position(6, 8, 7)};
    document->applyBrushWithBorders(context, {Position(5, 8, 7)}, ring, false, true);
    EXPECT_EQ(idsAt(5, 8), (Ids{10, 109}));
    EXPECT_EQ(idsAt(5, 7), (Ids{10, 100}));
    EXPECT_EQ(idsAt(6, 8), (Ids{10, 106}));
}

TEST_F(MapDrawingTest, TheOptionalBorderToolBordersTheTilesItMarks)
{
    use("Optional Border Tool");
    // Moss is the only ground here with an optional border, and its only piece is 231 for the
    // north edge, so the tile just south of it takes 231 once marked.
    doc().getTileAt(5, 4, 7)->ground = Item::create(16);
    // No ring is passed: the tool borders the marked tiles themselves. The second position lies
    // below the 20 rows of grass, where there is no tile and no moss to border against.
    document->applyBrush(context, {Position(5, 5, 7), Position(5, 25, 7)}, false, true);
    EXPECT_EQ(idsAt(5, 5), (Ids{10, 231}));
    EXPECT_TRUE(doc().getTileAt(5, 5, 7)->hasOptionalBorder());
    // A new tile that ends up empty is not kept.
    EXPECT_EQ(doc().getTileAt(5, 25, 7), nullptr);
    // Erasing takes the mark off the tile, and the border piece goes with it.
    document->applyBrush(context, {Position(5, 5, 7)}, false, false);
    EXPECT_EQ(idsAt(5, 5), (Ids{10}));
}

// A brush kind the document knows nothing of: it places the item 640 and
// joins the tiles of its ring that hold one by stacking 641 on them, or
// moves a marker, as it says.
class MarkingBrush : public Brush {
public:
    explicit MarkingBrush(BrushBordering bordering, BrushStrokeKind stroke = BrushStrokeKind::Other)
        : bordering_(bordering), stroke_(stroke)
    {
    }
    void draw(BaseMap&, Tile& tile, const DrawArguments&) override { addNewItem(tile, 640); }
    using Brush::draw;
    void erase(BaseMap&, Tile&) override {}
    // Refuses one column, so that the marker test can see whether the document asks before it
    // moves a marker.
    bool canDrawAt(const BaseMap&, const Position& position) const override { return position.x != 9; }
    std::string getName() const override { return "marking"; }
    int getLookId() const override { return 0; }
    BrushStrokeKind strokeKind() const override { return stroke_; }
    BrushBordering bordering() const override { return bordering_; }
    // Goes by the item 640 alone, so the freshly painted tile joins as well as a neighbour that
    // already held one.
    bool joinsTile(const Tile& tile) const override
    {
        return std::any_of(tile.items.begin(), tile.items.end(), [](const Item* item) { return item->getId() == 640; });
    }
    void joinTile(BaseMap&, Tile& tile) const override { addNewItem(tile, 641); }
    // Only notes the position and answers false, as it puts no move into the action. The list is
    // mutable because this method is const.
    bool addMarkerMove(Action&, const Map&, const Position& position) const override
    {
        moves.push_back(position);
        return false;
    }
    mutable std::vector<Position> moves;

private:
    BrushBordering bordering_;
    BrushStrokeKind stroke_;
};

TEST_F(MapDrawingTest, ANewBrushKindIsAppliedAsItSays)
{
    struct Case {
        BrushBordering bordering;
        bool automagic;
        Ids painted;
        Ids joined;
    };
    // Each bordering is tried with the automagic setting that could mislead: JoinsNeighbours joins
    // with it off, and None does not join even with it on.
    const Case cases[] = {
        {BrushBordering::JoinsNeighbours, false, {10, 640, 641}, {10, 640, 641}},
        {BrushBordering::Walls, true, {10, 640, 641}, {10, 640, 641}},
        // Walls join only with automagic.
        {BrushBordering::Walls, false, {10, 640}, {10, 640}},
        {BrushBordering::None, true, {10, 640}, {10, 640}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bordering));
        MarkingBrush brush(c.bordering);
        context.currentBrush = &brush;
        settings().setInteger(SettingId::USE_AUTOMAGIC, c.automagic ? 1 : 0);
        // The neighbour to the east holds a 640 and can join. The one to the west is in the ring
        // too but holds none, so it must stay plain grass.
        doc().getTileAt(6, 5, 7)->items.push_back(Item::create(640));
        std::vector<Position> ring = {Position(5, 5, 7), Position(6, 5, 7), Position(4, 5, 7)};
        document->applyBrushWithBorders(context, {Position(5, 5, 7)}, ring, false, true);
        EXPECT_EQ(idsAt(5, 5), c.painted);
        EXPECT_EQ(idsAt(6, 5), c.joined);
        EXPECT_EQ(idsAt(4, 5), (Ids{10}));
        // The stroke and its joins undo as one.
        document->getActionQueue().undo();
        EXPECT_EQ(idsAt(5, 5), (Ids{10}));
        // Undoing takes back the 641 of the neighbour but not its 640, which was put there by hand
        // outside the history.
        EXPECT_EQ(idsAt(6, 5), (Ids{10, 640}));
        // The ground is not in the list, so index 0 is the 640 placed above. Without this the next
        // round would start with two of them.
        doc().getTileAt(6, 5, 7)->items.erase(0);
    }
    // A marker brush is asked to move its marker where it can draw.
    MarkingBrush marker(BrushBordering::None, BrushStrokeKind::Waypoint);
    context.currentBrush = &marker;
    document->applyBrushAt(context, preview, Position(5, 5, 7), false, true);
    document->applyBrushAt(context, preview, Position(9, 5, 7), false, true);
    // Only the first position arrives, as the brush refuses column 9. The grass stays bare, which
    // shows that a waypoint stroke does not go through draw.
    EXPECT_EQ(marker.moves, (std::vector<Position>{Position(5, 5, 7)}));
    EXPECT_EQ(idsAt(5, 5), (Ids{10}));
    // The brush is a local and dies before the fixture, so the context must not keep pointing at
    // it.
    context.currentBrush = nullptr;
}

TEST(DoodadPreviewArea, ByShapeAndSize)
{
    EXPECT_EQ(doodadFootprintArea(1, BrushShape::CIRCLE), 5);
    // The area is not always the count of tiles covered: a square of size 3 spans 7 by 7, which is
    // 49 tiles, but counts as 37, which is 6 times 6 and 1.
    EXPECT_EQ(doodadFootprintArea(3, BrushShape::SQUARE), 37);
    EXPECT_EQ(doodadFootprintArea(2, BrushShape::CIRCLE), 13);
    EXPECT_EQ(doodadFootprintArea(0, BrushShape::SQUARE), 1);
}

} // namespace

namespace {

using MapWideBorderTest = MapDrawingTest;

// Lists the ids of the tiles in the order of the map's iterator, without positions, so two lists
// compare tile by tile only while the map holds the same tiles.
std::vector<Ids> everyTile(const Map& map)
{
    std::vector<Ids> tiles;
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        tiles.push_back(tileIds(*it->tile));
    }
    return tiles;
}

TEST_F(MapWideBorderTest, BorderizingAStrippedMapGivesThePaintedMapBack)
{
    use("sand");
    context.size = 1;
    stroke(Position(4, 4, 7));
    context.shape = BrushShape::CIRCLE;
    context.size = 2;
    stroke(Position(12, 9, 7));
    stroke(Position(15, 15, 7));
    const std::vector<Ids> painted = everyTile(doc());
    for (TileIterator it = doc().begin(), end = doc().end(); !(it == end); it.advance()) {
        // Strips the borders on the tiles directly, leaving no step in the history to count later.
        it->tile->removeBorders();
    }
    // Makes sure that something was stripped; otherwise the comparison below would hold even if
    // borderizing did nothing.
    ASSERT_NE(everyTile(doc()), painted);
    // The strokes have marked the map as changed, so the mark is cleared here for the later check
    // to speak of borderizing alone.
    doc().clearChanged();
    const size_t steps = document->getActionQueue().size();
    document->borderizeMap();
    EXPECT_EQ(everyTile(doc()), painted);
    EXPECT_TRUE(doc().hasChanged());
    EXPECT_EQ(document->getActionQueue().size(), steps);
    EXPECT_EQ(frontEnd->loadBarTexts.front(), "Borderizing map...(0%)");
}

TEST_F(MapWideBorderTest, BorderizingTheSelectionIsOneStep)
{
    // Laid without a stroke, so the grass south of it has no border yet and the selected tile has
    // something to gain.
    doc().getTileAt(5, 4, 7)->ground = Item::create(11);
    document->getSelection().start();
    document->getSelection().addTile(doc().getTileAt(5, 5, 7));
    document->getSelection().finish();
    // Read once the selection is finished, because undoing has to bring back the tile object that
    // stood on the map right before the step.
    const Tile* tile = doc().getTileAt(5, 5, 7);
    const size_t steps = document->getActionQueue().size();
    document->borderizeSelection();
    ActionQueue& history = document->getActionQueue();
    ASSERT_EQ(history.size(), steps + 1);
    EXPECT_EQ(history.getBatch(steps).getKind(), ActionKind::borderizeSelection);
    EXPECT_EQ(idsAt(5, 5), (Ids{10, 201}));
    history.undo();
    EXPECT_EQ(doc().getTileAt(5, 5, 7), tile);
    EXPECT_EQ(idsAt(5, 5), (Ids{10}));
}

TEST_F(MapWideBorderTest, RandomizingRepicksGroundsAndKeepsTheirIds)
{
    ASSERT_TRUE(load(R"(<brush name="rock" type="ground" randomize="false"><item id="19" chance="1"/></brush>)")
                    .empty());
    Tile* rock = doc().getTileAt(3, 3, 7);
    rock->ground = Item::create(19);
    // An action id on the old ground shows whether a re-picked ground takes over what was set on
    // the one it replaces.
    rock->ground->setActionId(1200);
    document->getSelection().start();
    document->getSelection().addTile(rock);
    document->getSelection().finish();
    const Item* before = doc().getTileAt(3, 3, 7)->ground.get();
    const size_t steps = document->getActionQueue().size();
    // The selection re-picks only brushes that allow it.
    document->randomizeSelection();
    EXPECT_EQ(document->getActionQueue().size(), steps);
    EXPECT_EQ(doc().getTileAt(3, 3, 7)->ground.get(), before);
    // The whole map re-picks every ground of a brush.
    document->randomizeMap();
    const Item* after = doc().getTileAt(3, 3, 7)->ground.get();
    // The brush has only item 19 to pick from, so the id cannot show that a new pick was made; a
    // different item object does.
    EXPECT_NE(after, before);
    EXPECT_EQ(after->getId(), 19);
    EXPECT_EQ(after->getActionId(), 1200);
    // A ground that had no ids set gets no attribute map from the pass: ids are carried over only
    // where there are some.
    EXPECT_FALSE(doc().getTileAt(4, 4, 7)->ground->hasAttributeMap());
    EXPECT_EQ(document->getActionQueue().size(), steps);
}

} // namespace
