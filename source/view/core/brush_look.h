#pragma once
// How the map view shows the current brush: the indicator it gets from its
// class, what a raw or creature brush places, and the house a house or
// house-exit brush stands for.
#include "view/core/brush_indicator.h"

#include <cstdint>

class BaseMap;
class Brush;

IndicatorBrush indicatorBrushOf(const Brush& brush);

// The house id of a house brush with a house or of a house-exit brush; 0 for
// any other brush or none.
std::uint32_t currentHouseIdOf(const Brush* brush);

// The indicator of the brush with its size and shape under the pointer (and
// the rectangle of a Shift+drag from the press tile), asking the map where it
// can draw. The map and the brush must outlive the input.
BrushIndicatorInput indicatorInputFor(const Brush& brush, const BaseMap& map, int size, BrushShape shape, const Position& mouse,
                                      const Position& press, bool rectangle);
