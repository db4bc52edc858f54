#include "brush_fixture.h"

#include "editing/door_brush.h"
#include "editing/eraser_brush.h"
#include "editing/ground_brush.h"
#include "editing/optional_border_brush.h"
#include "editing/wall_decoration_brush.h"
#include "model/settings.h"

namespace {

using Ids = std::vector<uint16_t>;
using ToolBrushTest = BrushTest;

// Stone: horizontal 106 with a closed normal door 900, an open one 901 and
// only an open locked door 902. Brick redirects to stone and lists no doors;
// its horizontal wall is 126. Torch decorations: 130 on walls, 931 on a
// closed and 932 on an open normal door.
const char* const walls = R"(
  <brush name="stone" type="wall"><wall type="horizontal"><item id="106" chance="1"/>
    <door id="900" type="normal" open="false"/><door id="901" type="normal" open="true"/>
    <door id="902" type="locked" open="true"/></wall></brush>
  <brush name="brick" type="wall"><wall type="horizontal"><item id="126" chance="1"/></wall>
    <friend name="stone" redirect="true"/></brush>
  <brush name="torch" type="wall decoration"><wall type="horizontal"><item id="130" chance="1"/>
    <door id="931" type="normal" open="false"/><door id="932" type="normal" open="true"/></wall></brush>)";

TEST_F(ToolBrushTest, DoorsComeFromTheWallBrushesDoorLists)
{
    ASSERT_TRUE(load(walls).empty());
    brushRegistry().initBuiltinBrushes();
    const BuiltinBrushes& builtins = brushRegistry().builtins();
    Tile& tile = tileAt(1, 1);
    tile.items.push_back(Item::create(106));
    tile.items.push_back(Item::create(130));
    EXPECT_TRUE(builtins.normalDoor->canDrawAt(map, tile.getPosition()));
    EXPECT_FALSE(builtins.magicDoor->canDrawAt(map, tile.getPosition()));
    EXPECT_FALSE(builtins.normalDoor->canDrawAt(map, Position(2, 2, 7)));
    // The closed door, and the torch follows.
    builtins.normalDoor->draw(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0, 900, 931}));
    // Only an open locked door exists: it is taken although a closed one
    // was asked for; the wall was a closed door, so a closed one is asked.
    builtins.lockedDoor->draw(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0, 902, 931}));
    // An open door of another kind stays open whatever Alt says.
    DrawArguments alt;
    alt.alt = false;
    builtins.normalDoor->draw(map, tile, alt);
    EXPECT_EQ(tileIds(tile), (Ids{0, 901, 932}));
    // Switching in place; a locked door has no closed twin and stays.
    Item* door = tile.items[0];
    DoorBrush::switchDoor(*door);
    EXPECT_EQ(tile.items[0], door);
    EXPECT_EQ(door->getId(), 900);
    door->setId(902);
    DoorBrush::switchDoor(*door);
    EXPECT_EQ(door->getId(), 902);
    // Erasing gives a plain wall of the brush back, aligned with automagic
    // on (stone has no pole for a lone wall).
    settings().setInteger(SettingId::USE_AUTOMAGIC, 0);
    builtins.lockedDoor->erase(map, tile);
    EXPECT_EQ(tileIds(tile), (Ids{0, 932, 106}));
    settings().setInteger(SettingId::USE_AUTOMAGIC, 1);
    Tile& lone = tileAt(3, 3);
    lone.items.push_back(Item::create(900));
    builtins.lockedDoor->erase(map, lone);
    EXPECT_EQ(tileIds(lone), (Ids{0}));
    tileAt(2, 3).items.push_back(Item::create(106));
    tileAt(4, 3).items.push_back(Item::create(106));
    lone.items.push_back(Item::create(900));
    builtins.lockedDoor->erase(map, lone);
    EXPECT_EQ(tileIds(lone), (Ids{0, 106}));

    // Brick lists no doors; its redirect does.
    Tile& brick = tileAt(5, 5);
    brick.items.push_back(Item::create(126));
    EXPECT_TRUE(builtins.normalDoor->canDrawAt(map, brick.getPosition()));
    DrawArguments open;
    open.alt = true;
    builtins.normalDoor->draw(map, brick, open);
    EXPECT_EQ(tileIds(brick), (Ids{0, 901}));
}

TEST_F(ToolBrushTest, EraserLeavesUniqueItemsWhenAsked)
{
    ASSERT_TRUE(load(R"(<border id="1"><borderitem edge="n" item="201"/></border>)").empty());
    const auto fill = [this]() -> Tile& {
        Tile& tile = tileAt(1, 1);
        tile.ground = Item::create(10);
        tile.items.clear();
        tile.items.push_back(Item::create(201));
        tile.items.push_back(Item::create(150));
        tile.items.push_back(Item::create(151));
        tile.items[2]->setActionId(100);
        return tile;
    };
    EraserBrush eraser;
    settings().setInteger(SettingId::ERASER_LEAVE_UNIQUE, 1);
    eraser.draw(map, fill());
    EXPECT_EQ(tileIds(tileAt(1, 1)), (Ids{10, 201, 151}));
    fill().ground->setActionId(5);
    eraser.erase(map, tileAt(1, 1));
    EXPECT_EQ(tileIds(tileAt(1, 1)), (Ids{10, 151}));
    settings().setInteger(SettingId::ERASER_LEAVE_UNIQUE, 0);
    eraser.draw(map, fill());
    EXPECT_EQ(tileIds(tileAt(1, 1)), (Ids{10}));
    fill().ground->setActionId(5);
    eraser.erase(map, tileAt(1, 1));
    EXPECT_EQ(tileIds(tileAt(1, 1)), (Ids{0}));
}

TEST_F(ToolBrushTest, OptionalBorderToolMarksTilesNextToAnOptionalBorder)
{
    ASSERT_TRUE(load(R"(<border id="3" type="optional"><borderitem edge="n" item="231"/></border>
        <brush name="grass" type="ground"><item id="10" chance="1"/></brush>
        <brush name="moss" type="ground"><item id="16" chance="1"/><optional id="3"/></brush>)")
                    .empty());
    OptionalBorderBrush tool;
    tileAt(1, 0).ground = Item::create(16);
    tileAt(1, 1).ground = Item::create(10);
    tileAt(5, 5).ground = Item::create(10);
    EXPECT_TRUE(tool.canDrawAt(map, Position(1, 1, 7)));
    EXPECT_TRUE(tool.canDrawAt(map, Position(2, 1, 7)));
    EXPECT_FALSE(tool.canDrawAt(map, Position(1, 0, 7)));
    EXPECT_FALSE(tool.canDrawAt(map, Position(5, 5, 7)));
    // Neighbours off the map are not looked at.
    EXPECT_FALSE(tool.canDrawAt(map, Position(65535, 65535, 7)));
    tool.draw(map, tileAt(1, 1));
    EXPECT_TRUE(tileAt(1, 1).hasOptionalBorder());
    GroundBrush::borderizeTile(map, tileAt(1, 1));
    EXPECT_EQ(tileIds(tileAt(1, 1)), (Ids{10, 231}));
    tool.erase(map, tileAt(1, 1));
    EXPECT_FALSE(tileAt(1, 1).hasOptionalBorder());
}

TEST_F(ToolBrushTest, BuiltinToolBrushesByName)
{
    brushRegistry().initBuiltinBrushes();
    const BuiltinBrushes& builtins = brushRegistry().builtins();
    const std::pair<const char*, Brush*> named[] = {
        {"Optional Border Tool", builtins.optionalBorder}, {"Eraser", builtins.eraser},
        {"Normal door brush", builtins.normalDoor},        {"Locked door brush", builtins.lockedDoor},
        {"Magic door brush", builtins.magicDoor},          {"Quest door brush", builtins.questDoor},
        {"Hatch window brush", builtins.hatchWindow},      {"Window brush", builtins.window},
    };
    for (const auto& [name, builtin] : named) {
        ASSERT_NE(builtin, nullptr) << name;
        EXPECT_EQ(brushRegistry().getBrush(name), builtin);
    }
    EXPECT_EQ(builtins.eraser->getLookId(), -984);
    EXPECT_EQ(builtins.optionalBorder->getLookId(), -985);
    EXPECT_EQ(builtins.questDoor->getLookId(), -976);
    EXPECT_TRUE(builtins.eraser->needsBorderArea());
    EXPECT_FALSE(builtins.optionalBorder->needsBorderArea());
    EXPECT_TRUE(builtins.window->ignoresBrushSize());
    EXPECT_EQ(DoorBrush(1).getName(), "Unknown door brush");
}

} // namespace
