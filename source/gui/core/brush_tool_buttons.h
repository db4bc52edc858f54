#pragma once
// The buttons of the palettes' tool panels: the brush shape and the seven
// brush sizes, the twelve built-in tool brushes, the doodad thickness steps;
// and how the buttons stand in rows.
#include "editing/brush_context.h"

#include <vector>

class Brush;
struct BuiltinBrushes;

struct SizeButton {
    int id;
    const char* toolTip;
    int brushSize;
    int squareSprite;
    int circleSprite;
};
// In their order on the panel.
const std::vector<SizeButton>& sizeButtons();

struct ShapeButton {
    int id;
    const char* toolTip;
    int sprite;
    BrushShape shape;
};
// The square button, then the circle button.
const std::vector<ShapeButton>& shapeButtons();

// The size button that shows a brush size: the one of that size, else the
// first.
int sizeButtonIndex(int brushSize);

struct ToolButton {
    int id;
    const char* toolTip;
    Brush* (*brush)(const BuiltinBrushes& builtins);
};
// In field order: optional border, eraser, six doors, four zone flags.
const std::vector<ToolButton>& toolButtons();

// A row of a panel: button indices, SPACER for a square gap of the
// panel's spacer size.
constexpr int SPACER = -1;
// Rows of the size panel: the shape buttons (0 square, 1 circle) as -3 and
// -2, the size buttons by their index.
constexpr int SQUARE_BUTTON = -3;
constexpr int CIRCLE_BUTTON = -2;
std::vector<std::vector<int>> sizePanelRows(bool largeIcons);
std::vector<std::vector<int>> toolPanelRows(bool largeIcons);

// The doodad thickness, in percent, of a slider position 1 to 10 (clamped).
int doodadThicknessPercent(int sliderPosition);
