/*
 * Asks the brush, through its own methods, for what the indicator needs and gathers it in one
 * input, so the indicator's geometry never deals with the Brush class.
 */
#include "view/core/brush_look.h"

#include "editing/brush.h"

IndicatorBrush indicatorBrushOf(const Brush& brush)
{
    return brush.indicatorKind();
}

std::uint32_t currentHouseIdOf(const Brush* brush)
{
    return brush ? brush->houseIdShown() : 0;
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
    // Nothing is tested here: the map is asked when the indicator calls this, and the answer fits
    // the map at that moment.
    input.canDrawAt = [&brush, &map](const Position& position) { return brush.canDrawAt(map, position); };
    input.rawItemId = brush.indicatorItemId();
    input.creatureOutfit = brush.indicatorOutfit();
    return input;
}
