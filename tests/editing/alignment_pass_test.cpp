#include "brush_fixture.h"
#include "test_materials.h"

#include "editing/carpet_brush.h"
#include "editing/table_brush.h"
#include "editing/wall_brush.h"

namespace {

using Ids = std::vector<uint16_t>;

// Stone walls: pole 100, horizontal 106, vertical 109, untouchable 120, a
// hating locked door 903 in the vertical. Fence: horizontal 116 only.
// Torches hang as 130 (horizontal) and 139 (vertical), banners only as 140
// (horizontal).
const char* const walls = R"(
  <brush name="stone" type="wall">
    <wall type="pole"><item id="100" chance="1"/></wall>
    <wall type="horizontal"><item id="106" chance="1"/></wall>
    <wall type="vertical"><item id="109" chance="1"/><door id="903" type="locked" open="no" hate="yes"/></wall>
    <wall type="untouchable"><item id="120" chance="1"/></wall>
  </brush>
  <brush name="fence" type="wall"><wall type="horizontal"><item id="116" chance="1"/></wall></brush>
  <brush name="torch" type="wall decoration">
    <wall type="horizontal"><item id="130" chance="1"/></wall>
    <wall type="vertical"><item id="139" chance="1"/></wall>
  </brush>
  <brush name="banner" type="wall decoration"><wall type="horizontal"><item id="140" chance="1"/></wall></brush>)";

class AlignmentPassTest : public BrushTest {
protected:
    Tile& place(int x, int y, Ids ids)
    {
        Tile& tile = tileAt(x, y);
        tile.ground = Item::create(10);
        for (const uint16_t id : ids) {
            tile.items.push_back(Item::create(id));
        }
        tile.update();
        return tile;
    }
    Ids alignWalls(int x, int y)
    {
        Tile& tile = tileAt(x, y);
        WallBrush::alignTile(map, tile);
        return tileIds(tile);
    }
};

TEST_F(AlignmentPassTest, WallsTakeThePieceTheirNeighboursCallFor)
{
    ASSERT_TRUE(load(walls).empty());
    // North and south joined (mask 9): vertical, with the torch following.
    place(1, 0, {100});
    place(1, 2, {100});
    Tile& middle = place(1, 1, {100, 130});
    middle.items[0]->select();
    EXPECT_EQ(alignWalls(1, 1), (Ids{10, 109, 139}));
    EXPECT_TRUE(middle.items[0]->isSelected());
    // A wall that already fits keeps the very same item and its attributes.
    Item* kept = middle.items[0];
    kept->setActionId(1234);
    EXPECT_EQ(alignWalls(1, 1), (Ids{10, 109, 139}));
    EXPECT_EQ(middle.items[0], kept);
    EXPECT_EQ(kept->getActionId(), 1234);
    // A banner has no vertical item and is dropped.
    middle.items.push_back(Item::create(140));
    EXPECT_EQ(alignWalls(1, 1), (Ids{10, 109, 139}));
    // A hating door to the north does not join: only the south counts
    // (mask 8, no "north end" item; the fallback sees neither north nor
    // west: a pole).
    tileAt(1, 0).items.clear();
    tileAt(1, 0).items.push_back(Item::create(903));
    EXPECT_EQ(alignWalls(1, 1), (Ids{10, 100}));
}

TEST_F(AlignmentPassTest, WallsWithoutAnItemForTheirShape)
{
    ASSERT_TRUE(load(walls).empty());
    // Only an east neighbour (mask 4, "west end", not in the brush): the
    // fallback looks at north and west only and gives a pole.
    place(1, 1, {106});
    place(2, 1, {106});
    EXPECT_EQ(alignWalls(1, 1), (Ids{10, 100}));
    // A lone fence finds no pole along its chain: it disappears.
    place(5, 5, {116});
    EXPECT_EQ(alignWalls(5, 5), (Ids{10}));
    // An untouchable wall never changes.
    place(8, 8, {120});
    place(8, 7, {100});
    EXPECT_EQ(alignWalls(8, 8), (Ids{10, 120}));
}

TEST_F(AlignmentPassTest, NoWestNeighbourAtTheMapEdge)
{
    ASSERT_TRUE(load(walls).empty());
    place(65535, 1, {100});
    place(0, 1, {100});
    place(0, 0, {100});
    EXPECT_EQ(brush<WallBrush>("stone").wallMaskAt(map, Position(0, 1, 7)), 1u);
    EXPECT_EQ(brush<WallBrush>("stone").wallMaskAt(map, Position(65535, 1, 7)), 0u);
    // North only (mask 1, no "south end"): the fallback's vertical.
    EXPECT_EQ(alignWalls(0, 1), (Ids{10, 109}));
}

// Counter: north 300, south 301, east 302, west 303, horizontal 304,
// vertical 305, alone 306. Bench: north 310 only.
const std::string tables = std::string(counterTable) + R"(
  <brush name="bench" type="table"><table align="north"><item id="310" chance="1"/></table></brush>)";

TEST_F(AlignmentPassTest, TablesByTheirNeighbours)
{
    ASSERT_TRUE(load(tables).empty());
    const auto align = [this](int x, int y) {
        TableBrush::alignTile(tileAt(x, y), map);
        return tileIds(tileAt(x, y));
    };
    place(5, 5, {300});
    place(4, 5, {300});
    place(6, 5, {300});
    place(5, 4, {300});
    EXPECT_EQ(align(5, 5), (Ids{10, 304}));
    // North and north-west only: alone.
    place(9, 9, {300});
    place(9, 8, {300});
    place(8, 8, {300});
    EXPECT_EQ(align(9, 9), (Ids{10, 306}));
    // North and south only: vertical; a table of another brush counts not.
    place(12, 11, {300});
    place(12, 13, {300});
    place(13, 12, {310});
    place(12, 12, {300});
    EXPECT_EQ(align(12, 12), (Ids{10, 305}));
    // A piece without items ends the pass for the tile.
    EXPECT_EQ(align(13, 12), (Ids{10, 310}));
    place(13, 13, {310});
    EXPECT_EQ(align(13, 12), (Ids{10, 310}));
    // Without the table mark (no update since the item came) nothing
    // changes.
    Tile& unmarked = tileAt(20, 20);
    unmarked.items.push_back(Item::create(300));
    place(21, 20, {300});
    EXPECT_EQ(align(20, 20), (Ids{0, 300}));

    EXPECT_EQ(TableBrush::alignmentOfMask(0x18 | 0x42), TableAlignment::horizontal);
    EXPECT_EQ(TableBrush::alignmentOfMask(0x08), TableAlignment::east);
    EXPECT_EQ(TableBrush::alignmentOfMask(0x10 | 0x01), TableAlignment::west);
    EXPECT_EQ(TableBrush::alignmentOfMask(0x02), TableAlignment::south);
    EXPECT_EQ(TableBrush::alignmentOfMask(0x40), TableAlignment::north);
    EXPECT_EQ(TableBrush::alignmentOfMask(0x42 | 0x80), TableAlignment::south);
}

TEST_F(AlignmentPassTest, CarpetsByTheirNeighbours)
{
    ASSERT_TRUE(load(R"(<brush name="rug" type="carpet">
        <carpet align="n" id="401"/><carpet align="e" id="402"/><carpet align="s" id="403"/>
        <carpet align="w" id="404"/><carpet align="cnw" id="405"/><carpet align="cne" id="406"/>
        <carpet align="csw" id="407"/><carpet align="cse" id="408"/><carpet align="dnw" id="409"/>
        <carpet align="dne" id="410"/><carpet align="dse" id="411"/><carpet align="dsw" id="412"/>
        <carpet align="center" id="413"/></brush>)")
                    .empty());
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x != 1 || y != 1) {
                place(x, y, {413});
            }
        }
    }
    Tile& middle = place(1, 1, {401});
    CarpetBrush::alignTile(middle, map);
    EXPECT_EQ(tileIds(middle), (Ids{10, 413}));
    tileAt(2, 2).items.clear();
    CarpetBrush::alignTile(middle, map);
    EXPECT_EQ(tileIds(middle), (Ids{10, 409}));
    EXPECT_EQ(CarpetBrush::alignmentOfMask(255), CarpetBrush::center);
    EXPECT_EQ(CarpetBrush::alignmentOfMask(127), BorderEdge::northWestDiagonal);
    EXPECT_EQ(CarpetBrush::alignmentOfMask(3), BorderEdge::northWestCorner);
}

} // namespace
