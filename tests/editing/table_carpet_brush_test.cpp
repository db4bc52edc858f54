/*
 * Loads table and carpet brushes from short XML texts and checks the loader's warnings as well as
 * what drawing and erasing do to a tile. The fixture supplies the map, the tiles and the lookup of
 * brushes by name, so a test loads its text before it fetches a brush. In the id lists the ground
 * comes first, as 0 when the tile has none. Chances are set so that a draw has a single possible
 * outcome, which lets the tests compare exact ids.
 */
#include "brush_fixture.h"

#include "editing/carpet_brush.h"
#include "editing/item_brushes.h"
#include "editing/table_brush.h"
#include "model/item_type_table.h"

namespace {

using TableCarpetBrushTest = BrushTest;
using Warnings = std::vector<std::string>;
using Ids = std::vector<uint16_t>;

TEST_F(TableCarpetBrushTest, ATableDrawsItsNorthPiece)
{
    const Warnings warnings = load(R"(
        <brush name="counter" type="table"><table align="alone"><item id="406" chance="1"/></table></brush>
        <brush name="desk" type="table">
          <table align="north"><item id="410"/><item chance="1"/></table>
          <table/><table align="middle"/>
          <table align="north"><item id="411" chance="2"/></table>
        </brush>)");
    // One heading names the brush, then each bad node adds a line in document order. The faults
    // cost only their own nodes: both good north items of "desk" are still loaded, and "counter"
    // reports nothing.
    EXPECT_EQ(warnings, (Warnings{"Errors while loading brush \"desk\"", "Could not read id tag of item node\n",
                                  "Could not read type tag of table node\n", "Unknown table alignment 'middle'\n"}));
    TableBrush& counter = brush<TableBrush>("counter");
    TableBrush& desk = brush<TableBrush>("desk");
    // An item without a chance counts, with chance 0.
    ASSERT_EQ(desk.nodes[TableAlignment::north].items.size(), 2u);
    // Two separate north nodes add up in one list: 0 for 410 and 2 for 411. Therefore a draw from
    // it can give only 411.
    EXPECT_EQ(desk.nodes[TableAlignment::north].total, 2);
    EXPECT_TRUE(itemTypes().getItemType(410).isTable);

    Tile& tile = tileAt(1, 1);
    // Only "alone" pieces: the draw, which picks from "north", adds nothing.
    counter.draw(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0}));
    tile.addItem(Item::create(406));
    desk.draw(map, tile);
    // The second draw replaces the desk's own piece, so 411 appears once, while 406 of the other
    // brush stays.
    desk.draw(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0, 406, 411}));
    EXPECT_EQ(tableBrushOf(*tile.items[1]), &desk);
    // The counter is found although the desk's piece lies above it.
    EXPECT_TRUE(TableBrush::hasMatchingTableAt(map, 1, 1, 7, counter));
    EXPECT_FALSE(TableBrush::hasMatchingTableAt(map, 2, 1, 7, counter));
    desk.erase(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0, 406}));
}

TEST_F(TableCarpetBrushTest, CarpetNodes)
{
    const Warnings warnings = load(R"(
        <brush name="rug" type="carpet">
          <carpet align="center" id="500"/>
          <carpet align="n"><item id="501" chance="3"/><item id="502"/><item chance="1"/></carpet>
          <carpet id="503"/><carpet align="middle" id="503"/><carpet align="s"/>
        </brush>
        <brush name="mat" type="carpet"><carpet align="dsw"><item id="512" chance="1"/></carpet></brush>)");
    // Unlike a table item, a carpet item must state its chance, so 502 is refused.
    EXPECT_EQ(warnings, (Warnings{"Errors while loading brush \"rug\"", "Could not read chance tag of item node\n",
                                  "Could not read id tag of item node\n",
                                  "Could not read alignment tag of carpet node\n", "Invalid alignment of carpet node\n",
                                  "Could not read id tag of carpet node\n"}));
    const CarpetBrush& rug = brush<CarpetBrush>("rug");
    // A center with an id and no items: one entry of chance 1.
    const OwnChanceNode& center = rug.nodes[CarpetBrush::center];
    ASSERT_EQ(center.items.size(), 1u);
    EXPECT_EQ(center.items[0].id, 500);
    EXPECT_EQ(center.items[0].chance, 1);
    EXPECT_EQ(center.total, 1);
    EXPECT_EQ(rug.nodes[BorderEdge::north].total, 3);
    EXPECT_FALSE(itemTypes().getItemType(502).isCarpet);
    // Without items of its own an alignment falls back to the center.
    EXPECT_EQ(rug.pickItem(BorderEdge::east), 500);
    EXPECT_EQ(rug.pickItem(BorderEdge::north), 501);
    // With only "dsw" items the search reaches node 12.
    EXPECT_EQ(brush<CarpetBrush>("mat").pickItem(CarpetBrush::center), 512);
}

TEST_F(TableCarpetBrushTest, CarpetsReplaceTheirOwnItemOnly)
{
    load(R"(<brush name="rug" type="carpet"><carpet align="center"><item id="500" chance="1"/></carpet></brush>
            <brush name="mat" type="carpet"><carpet align="center" id="510"/></brush>)");
    CarpetBrush& rug = brush<CarpetBrush>("rug");
    CarpetBrush& mat = brush<CarpetBrush>("mat");
    Tile& tile = tileAt(0, 0);
    mat.draw(map, tile);
    rug.draw(map, tile);
    rug.draw(map, tile);
    // Drawing the rug twice leaves one 500, and the mat's 510 keeps its place below.
    EXPECT_EQ(tileIds(tile), (Ids{0, 510, 500}));
    EXPECT_TRUE(CarpetBrush::hasMatchingCarpetAt(map, 0, 0, 7, mat));
    mat.erase(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0, 500}));
    EXPECT_FALSE(CarpetBrush::hasMatchingCarpetAt(map, 0, 0, 7, mat));
}

TEST_F(TableCarpetBrushTest, AnItemBelongsToOneBrush)
{
    const Warnings warnings = load(R"(
        <brush name="desk" type="table"><table align="north"><item id="410" chance="1"/></table></brush>
        <brush name="rug" type="carpet"><carpet align="center" id="410"/><carpet align="n" id="501"/></brush>
        <brush name="bench" type="table"><table align="north"><item id="5" chance="1"/></table></brush>)");
    // The first brush to name an item keeps it: "desk" is loaded before "rug", so 410 is taken.
    EXPECT_EQ(warnings,
              (Warnings{"Errors while loading brush \"rug\"", "Itemtype id 410 already has a brush",
                        "Errors while loading brush \"bench\"", "There is no itemtype with id 5"}));
    // The refused center ends the reading of the rug, so the valid 501 after it is not added
    // either.
    EXPECT_EQ(brush<CarpetBrush>("rug").nodes[BorderEdge::north].total, 0);
    EXPECT_EQ(carpetBrushOf(Item(410, 0)), nullptr);
}

} // namespace
