#include "brush_fixture.h"
#include "test_materials.h"

#include "editing/ground_border_table.h"
#include "editing/ground_brush.h"
#include "model/settings.h"

#include <algorithm>
#include <map>

namespace {

using Ids = std::vector<uint16_t>;

// Border set 1 (sand's): n 201, e 202, s 203, w 204, cnw 205, cne 206,
// csw 207, cse 208, dnw 209, dne 210, dse 211, dsw 212. Set 2 has the sides
// 221 to 224 only (no corners, no diagonals). Set 3 (optional) 231 to 234,
// set 4 (a cave's inner border) 241 to 244.
const std::string borders = std::string(fullBorderSet) + R"(
  <border id="2">
    <borderitem edge="n" item="221"/><borderitem edge="e" item="222"/><borderitem edge="s" item="223"/>
    <borderitem edge="w" item="224"/>
  </border>
  <border id="3" type="optional">
    <borderitem edge="n" item="231"/><borderitem edge="e" item="232"/><borderitem edge="s" item="233"/>
    <borderitem edge="w" item="234"/>
  </border>
  <border id="4" group="7">
    <borderitem edge="n" item="241"/><borderitem edge="e" item="242"/><borderitem edge="s" item="243"/>
    <borderitem edge="w" item="244"/>
  </border>)";

class GroundBorderPassTest : public BrushTest {
protected:
    void loadGrounds(const std::string& grounds)
    {
        const std::vector<std::string> warnings = load(borders + grounds);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }

    // Fills x0..x1, y0..y1 with the ground item.
    void fill(int x0, int y0, int x1, int y1, uint16_t ground)
    {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                tileAt(x, y).ground = Item::create(ground);
            }
        }
    }

    Ids borderize(int x, int y)
    {
        Tile& tile = tileAt(x, y);
        GroundBrush::borderizeTile(map, tile);
        return tileIds(tile);
    }
};

// Grass 10 (z 1) and sand 11 (z 2, an outer border of set 1 towards every
// brush).
const char* const grassAndSand = R"(
  <brush name="grass" type="ground" z-order="1"><item id="10" chance="1"/></brush>
  <brush name="sand" type="ground" z-order="2"><item id="11" chance="1"/><border align="outer" id="1"/></brush>)";

TEST_F(GroundBorderPassTest, OneSandTileInGrassGetsExactlyTheRingOfBorders)
{
    loadGrounds(grassAndSand);
    fill(0, 0, 4, 4, 10);
    tileAt(2, 2).ground = Item::create(11);
    // A plain item above an old border: the border run is replaced, the
    // item stays on top.
    tileAt(2, 1).items.push_back(Item::create(204));
    tileAt(2, 1).items.push_back(Item::create(150));
    // A border above a plain item is not part of the run and stays.
    tileAt(3, 2).items.push_back(Item::create(150));
    tileAt(3, 2).items.push_back(Item::create(201));

    // The grass tile on each side of the sand gets the piece facing it.
    const std::map<std::pair<int, int>, Ids> expected = {
        {{1, 1}, {10, 208}}, {{2, 1}, {10, 203, 150}}, {{3, 1}, {10, 207}},
        {{1, 2}, {10, 202}}, {{2, 2}, {11}},           {{3, 2}, {10, 204, 150, 201}},
        {{1, 3}, {10, 206}}, {{2, 3}, {10, 201}},      {{3, 3}, {10, 205}},
    };
    std::map<std::pair<int, int>, Ids> borderized;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            borderized[{x, y}] = borderize(x, y);
        }
    }
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const auto found = expected.find({x, y});
            const Ids want = found == expected.end() ? Ids{10} : found->second;
            const Ids& got = borderized[std::make_pair(x, y)];
            EXPECT_EQ(got, want) << x << "," << y;
        }
    }
}

TEST_F(GroundBorderPassTest, TwoSidesMeetingAtACornerLayTheDiagonalOrItsTwoSides)
{
    loadGrounds(std::string(grassAndSand) + R"(
      <brush name="dune" type="ground" z-order="3"><item id="12" chance="1"/><border align="outer" id="2"/></brush>)");
    fill(0, 0, 2, 2, 10);
    tileAt(1, 0).ground = Item::create(11);
    tileAt(0, 1).ground = Item::create(11);
    EXPECT_EQ(borderize(1, 1), (Ids{10, 209}));
    // Set 2 has no "dnw": its "w" is laid, then its "n" below it.
    tileAt(1, 0).ground = Item::create(12);
    tileAt(0, 1).ground = Item::create(12);
    EXPECT_EQ(borderize(1, 1), (Ids{10, 221, 224}));
    // A missing corner lays nothing.
    fill(0, 0, 2, 2, 10);
    tileAt(0, 0).ground = Item::create(12);
    EXPECT_EQ(borderize(1, 1), (Ids{10}));
}

TEST_F(GroundBorderPassTest, BrushesNamingOneBorderSetLayItAsOneEntry)
{
    // Sand (z 2) and clay (z 5) both use set 1; north and west together
    // make one diagonal instead of two sides.
    loadGrounds(std::string(grassAndSand) + R"(
      <brush name="clay" type="ground" z-order="5"><item id="13" chance="1"/><border align="outer" id="1"/></brush>
      <brush name="dune" type="ground" z-order="3"><item id="12" chance="1"/><border align="outer" id="2"/></brush>)");
    fill(0, 0, 2, 2, 10);
    tileAt(1, 0).ground = Item::create(11);
    tileAt(0, 1).ground = Item::create(13);
    EXPECT_EQ(borderize(1, 1), (Ids{10, 209}));
    // The merged entry takes clay's z 5, so it lies above dune's (z 3)
    // border from the south.
    tileAt(1, 2).ground = Item::create(12);
    EXPECT_EQ(borderize(1, 1), (Ids{10, 223, 209}));
}

TEST_F(GroundBorderPassTest, EmptyTilesNextToAGroundWithAnOuterBorderToNone)
{
    loadGrounds(R"(<brush name="water" type="ground" z-order="1"><item id="14" chance="1"/>
        <border align="outer" to="none" id="2"/></brush>)");
    tileAt(1, 1).ground = Item::create(14);
    tileAt(2, 1);
    tileAt(1, 0);
    EXPECT_EQ(borderize(2, 1), (Ids{0, 224}));
    EXPECT_EQ(borderize(1, 0), (Ids{0, 223}));
    EXPECT_EQ(borderize(1, 1), (Ids{14}));
}

TEST_F(GroundBorderPassTest, InnerBorderToNoneCoversEveryEmptySideAndTheMapEdge)
{
    loadGrounds(R"(<brush name="cave" type="ground" z-order="1"><item id="15" chance="1"/>
        <border align="inner" to="none" id="4"/></brush>)");
    fill(0, 0, 1, 2, 15);
    // At x = 0 the west side lies off the map and counts as empty; the
    // empty north-west, west and south-west neighbours are one entry.
    EXPECT_EQ(borderize(0, 1), (Ids{15, 244}));
    // At y = 0 the north is off the map; (2, 0) and (2, 1) are empty too.
    // "dne" is not in the set: "e", then "n" below it.
    EXPECT_EQ(borderize(1, 0), (Ids{15, 241, 242}));
    tileAt(65535, 5).ground = Item::create(15);
    tileAt(65534, 4).ground = Item::create(15);
    tileAt(65534, 5).ground = Item::create(15);
    tileAt(65534, 6).ground = Item::create(15);
    tileAt(65535, 4).ground = Item::create(15);
    tileAt(65535, 6).ground = Item::create(15);
    EXPECT_EQ(borderize(65535, 5), (Ids{15, 242}));
}

TEST_F(GroundBorderPassTest, FriendsAndOptionalBorders)
{
    loadGrounds(R"(
      <brush name="grass" type="ground" z-order="1"><item id="10" chance="1"/></brush>
      <brush name="moss" type="ground" z-order="2"><item id="16" chance="1"/><optional id="3"/>
        <border align="outer" id="1"/><friend name="grass"/></brush>
      <brush name="sand" type="ground" z-order="2"><item id="11" chance="1"/><border align="outer" id="1"/>
        <friend name="grass"/></brush>
      <brush name="fern" type="ground" z-order="2"><item id="18" chance="1"/><optional id="3"/>
        <border align="outer" id="1"/></brush>
      <brush name="lichen" type="ground" z-order="2" solo_optional="true"><item id="17" chance="1"/>
        <optional id="3"/><border align="outer" id="1"/></brush>)");
    fill(0, 0, 2, 2, 10);
    Tile& tile = tileAt(1, 1);
    tileAt(1, 0).ground = Item::create(11);
    // Friends lay no border between them.
    EXPECT_EQ(borderize(1, 1), (Ids{10}));
    // A friend with an optional border lays it on a marked tile only.
    tileAt(1, 0).ground = Item::create(16);
    EXPECT_EQ(borderize(1, 1), (Ids{10}));
    tile.markOptionalBorder();
    EXPECT_EQ(borderize(1, 1), (Ids{10, 231}));
    // Not a friend: the optional border above the ordinary one; solo
    // optional: the optional border alone.
    tileAt(1, 0).ground = Item::create(18);
    EXPECT_EQ(borderize(1, 1), (Ids{10, 201, 231}));
    tileAt(1, 0).ground = Item::create(17);
    EXPECT_EQ(borderize(1, 1), (Ids{10, 231}));
    tile.clearOptionalBorderMark();
    EXPECT_EQ(borderize(1, 1), (Ids{10, 201}));
}

TEST_F(GroundBorderPassTest, OptionalBordersOnTilesWithoutGround)
{
    loadGrounds(R"(
      <brush name="moss" type="ground" z-order="2"><item id="16" chance="1"/><optional id="3"/>
        <border align="outer" to="none" id="1"/></brush>
      <brush name="ash" type="ground" z-order="1"><item id="12" chance="1"/>
        <border align="outer" to="none" id="2"/></brush>)");
    tileAt(1, 0).ground = Item::create(16);
    Tile& empty = tileAt(1, 1);
    empty.markOptionalBorder();
    EXPECT_EQ(borderize(1, 1), (Ids{0, 201, 231}));
    EXPECT_TRUE(empty.hasOptionalBorder());
    // A first group (north-west) without an optional border clears the
    // mark, so the later group's optional border is not laid.
    tileAt(0, 0).ground = Item::create(12);
    EXPECT_EQ(borderize(1, 1), (Ids{0, 201}));
    EXPECT_FALSE(empty.hasOptionalBorder());
}

TEST_F(GroundBorderPassTest, SpecificCasesReplaceOrDelete)
{
    loadGrounds(R"(
      <brush name="grass" type="ground" z-order="1"><item id="10" chance="1"/></brush>
      <brush name="sand" type="ground" z-order="2"><item id="11" chance="1"/>
        <border align="outer" id="1">
          <specific><conditions><match_border id="1" edge="n"/><match_border id="1" edge="s"/></conditions>
            <actions><replace_border id="1" edge="n" with="250"/></actions></specific>
          <specific><conditions><match_item id="203"/></conditions><actions><delete_borders/></actions></specific>
        </border></brush>
      <brush name="cave" type="ground" z-order="3"><item id="15" chance="1"/>
        <border align="outer" id="4">
          <specific><conditions><match_group group="7" edge="w"/></conditions>
            <actions><replace_item id="244" with="251"/></actions></specific>
        </border></brush>)");
    fill(0, 0, 2, 2, 10);
    // North and south: the first case replaces "n", which ends the pass
    // before the delete case (which would match "s") is looked at.
    tileAt(1, 0).ground = Item::create(11);
    tileAt(1, 2).ground = Item::create(11);
    EXPECT_EQ(borderize(1, 1), (Ids{10, 250, 203}));
    // South only: the first case does not apply, the second deletes "s".
    tileAt(1, 0).ground = Item::create(10);
    EXPECT_EQ(borderize(1, 1), (Ids{10}));
    // A group condition counts a border of the group with that edge: the
    // "e" of group 7 is no hit, the "w" is.
    fill(0, 0, 2, 2, 10);
    tileAt(2, 1).ground = Item::create(15);
    EXPECT_EQ(borderize(1, 1), (Ids{10, 242}));
    tileAt(2, 1).ground = Item::create(10);
    tileAt(0, 1).ground = Item::create(15);
    EXPECT_EQ(borderize(1, 1), (Ids{10, 251}));
}

// The pieces a mask gets by the rule: two sides meeting at a corner give the
// diagonal; otherwise each side its side piece; a corner its corner piece
// when neither of its sides is set.
std::vector<uint8_t> piecesByRule(uint32_t mask)
{
    const bool nw = mask & 0x01, n = mask & 0x02, ne = mask & 0x04, w = mask & 0x08;
    const bool e = mask & 0x10, sw = mask & 0x20, s = mask & 0x40, se = mask & 0x80;
    std::vector<uint8_t> pieces;
    const int sides = n + w + e + s;
    if (sides == 2 && n && w) {
        pieces.push_back(BorderEdge::northWestDiagonal);
    } else if (sides == 2 && n && e) {
        pieces.push_back(BorderEdge::northEastDiagonal);
    } else if (sides == 2 && s && e) {
        pieces.push_back(BorderEdge::southEastDiagonal);
    } else if (sides == 2 && s && w) {
        pieces.push_back(BorderEdge::southWestDiagonal);
    } else {
        if (n) pieces.push_back(BorderEdge::north);
        if (w) pieces.push_back(BorderEdge::west);
        if (e) pieces.push_back(BorderEdge::east);
        if (s) pieces.push_back(BorderEdge::south);
    }
    if (nw && !n && !w) pieces.push_back(BorderEdge::northWestCorner);
    if (ne && !n && !e) pieces.push_back(BorderEdge::northEastCorner);
    if (sw && !s && !w) pieces.push_back(BorderEdge::southWestCorner);
    if (se && !s && !e) pieces.push_back(BorderEdge::southEastCorner);
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

TEST(GroundBorderTable, EveryMaskHoldsThePiecesOfTheRule)
{
    for (uint32_t mask = 0; mask < 256; ++mask) {
        std::vector<uint8_t> stored;
        for (const uint8_t piece : groundBorderPieces(uint8_t(mask))) {
            if (piece == 0) {
                break;
            }
            stored.push_back(piece);
        }
        std::sort(stored.begin(), stored.end());
        EXPECT_EQ(stored, piecesByRule(mask)) << "mask " << mask;
    }
    // The stored order decides which piece lies lowest.
    EXPECT_EQ(groundBorderPieces(155), (BorderPieces{BorderEdge::east, BorderEdge::west, BorderEdge::north, 0}));
}

} // namespace
