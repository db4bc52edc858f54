#include "view/core/brush_look.h"

#include "editing/carpet_brush.h"
#include "editing/creature_brush.h"
#include "editing/doodad_brush.h"
#include "editing/flag_brush.h"
#include "editing/house_brush.h"
#include "editing/house_exit_brush.h"
#include "editing/raw_brush.h"
#include "editing/spawn_brush.h"
#include "editing/table_brush.h"
#include "editing/terrain_brush.h"
#include "editing/wall_brush.h"
#include "editing/waypoint_brush.h"
#include "model/creature_type.h"
#include "model/item_type.h"

IndicatorBrush indicatorBrushOf(const Brush& brush)
{
    // Wall decorations are walls too: they show the same ring.
    if (dynamic_cast<const WallBrush*>(&brush)) {
        return IndicatorBrush::Wall;
    }
    if (dynamic_cast<const TerrainBrush*>(&brush) || dynamic_cast<const TableBrush*>(&brush) ||
        dynamic_cast<const CarpetBrush*>(&brush)) {
        return IndicatorBrush::Terrain;
    }
    if (dynamic_cast<const HouseBrush*>(&brush)) {
        return IndicatorBrush::House;
    }
    if (dynamic_cast<const FlagBrush*>(&brush)) {
        return IndicatorBrush::Flag;
    }
    if (dynamic_cast<const SpawnBrush*>(&brush)) {
        return IndicatorBrush::Spawn;
    }
    if (dynamic_cast<const CreatureBrush*>(&brush)) {
        return IndicatorBrush::Creature;
    }
    if (dynamic_cast<const DoodadBrush*>(&brush)) {
        return IndicatorBrush::Doodad;
    }
    if (dynamic_cast<const RAWBrush*>(&brush)) {
        return IndicatorBrush::Raw;
    }
    if (dynamic_cast<const WaypointBrush*>(&brush)) {
        return IndicatorBrush::Waypoint;
    }
    if (dynamic_cast<const HouseExitBrush*>(&brush)) {
        return IndicatorBrush::HouseExit;
    }
    return IndicatorBrush::Other;
}

std::uint32_t currentHouseIdOf(const Brush* brush)
{
    if (const auto* house = dynamic_cast<const HouseBrush*>(brush)) {
        return house->getHouse() ? house->getHouseId() : 0;
    }
    if (const auto* exit = dynamic_cast<const HouseExitBrush*>(brush)) {
        return exit->getHouseId();
    }
    return 0;
}

BrushIndicatorInput indicatorInputFor(const Brush& brush, const BaseMap& map, int size, BrushShape shape, const Position& mouse,
                                      const Position& press, bool rectangle)
{
    BrushIndicatorInput input;
    input.brush = indicatorBrushOf(brush);
    input.size = size;
    input.shape = shape;
    input.mouse = mouse;
    input.press = press;
    input.rectangle = rectangle;
    input.canDrawAt = [&brush, &map](const Position& position) { return brush.canDrawAt(map, position); };
    if (const auto* raw = dynamic_cast<const RAWBrush*>(&brush); raw && raw->getItemType()) {
        input.rawItemId = raw->getItemType()->id;
    }
    if (const auto* creature = dynamic_cast<const CreatureBrush*>(&brush); creature && creature->getType()) {
        input.creatureOutfit = creature->getType()->getOutfit();
    }
    return input;
}
