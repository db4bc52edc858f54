/*
 * Holds the fixed tables of the palettes' size, shape and tool buttons and the rows that arrange
 * them. The rows name size and tool buttons by their index in the tables, not by their id, so a
 * change to a table's order needs the same change in the rows. The tables are built on first use
 * and handed out by reference.
 */
#include "gui/core/brush_tool_buttons.h"

#include "editing/brush_registry.h"
#include "editing/door_brush.h"
#include "editing/eraser_brush.h"
#include "editing/flag_brush.h"
#include "editing/optional_border_brush.h"

#include <algorithm>

const std::vector<SizeButton>& sizeButtons()
{
    // The stored size is one less than the number in the tool tip: "Brush size 5" stores 4 and
    // "Brush size 12" stores 11. The last two numbers are the sprites for the square and the
    // circle shape.
    static const std::vector<SizeButton> buttons{
        {7066, "Brush size 1", 0, -999, -999},  {7067, "Brush size 2", 1, -991, -998},
        {7068, "Brush size 3", 2, -990, -997},  {7069, "Brush size 5", 4, -989, -996},
        {7070, "Brush size 7", 6, -988, -995},  {7071, "Brush size 9", 8, -987, -994},
        {7072, "Brush size 12", 11, -986, -993},
    };
    return buttons;
}

const std::vector<ShapeButton>& shapeButtons()
{
    // The sprites are the ones the "Brush size 7" button uses, -988 for the square and -995 for
    // the circle.
    static const std::vector<ShapeButton> buttons{
        {7046, "Square brush", -988, BrushShape::SQUARE},
        {7047, "Circle brush", -995, BrushShape::CIRCLE},
    };
    return buttons;
}

int sizeButtonIndex(int brushSize)
{
    const auto& buttons = sizeButtons();
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [brushSize](const SizeButton& button) { return button.brushSize == brushSize; });
    // Size 4 gives index 3; size 3 has no button and gives index 0.
    return found == buttons.end() ? 0 : int(found - buttons.begin());
}

const std::vector<ToolButton>& toolButtons()
{
    // Each entry holds a function that picks its brush when asked, not the brush itself, so the
    // table does not depend on when the built-in brushes are made. The ids do not ascend through
    // the table: 7050 follows 7065.
    static const std::vector<ToolButton> buttons{
        {7048, "Optional Border Tool", [](const BuiltinBrushes& b) -> Brush* { return b.optionalBorder; }},
        {7049, "Eraser", [](const BuiltinBrushes& b) -> Brush* { return b.eraser; }},
        {7060, "Normal Door Tool", [](const BuiltinBrushes& b) -> Brush* { return b.normalDoor; }},
        {7061, "Locked Door Tool", [](const BuiltinBrushes& b) -> Brush* { return b.lockedDoor; }},
        {7062, "Magic Door Tool", [](const BuiltinBrushes& b) -> Brush* { return b.magicDoor; }},
        {7063, "Quest Door Tool", [](const BuiltinBrushes& b) -> Brush* { return b.questDoor; }},
        {7064, "Hatch Window Tool", [](const BuiltinBrushes& b) -> Brush* { return b.hatchWindow; }},
        {7065, "Window Tool", [](const BuiltinBrushes& b) -> Brush* { return b.window; }},
        {7050, "PZ Tool", [](const BuiltinBrushes& b) -> Brush* { return b.protectionZone; }},
        {7051, "NO PVP Tool", [](const BuiltinBrushes& b) -> Brush* { return b.noCombatZone; }},
        {7052, "No Logout Tool", [](const BuiltinBrushes& b) -> Brush* { return b.noLogoutZone; }},
        {7053, "PVP Zone Tool", [](const BuiltinBrushes& b) -> Brush* { return b.pvpZone; }},
    };
    return buttons;
}

std::vector<std::vector<int>> sizePanelRows(bool largeIcons)
{
    // The first row takes the shapes, a gap and the two smallest sizes, the second the other five
    // sizes. Small icons join both into one row of ten cells, the gap included.
    const std::vector<int> first{SQUARE_BUTTON, CIRCLE_BUTTON, SPACER, 0, 1};
    const std::vector<int> rest{2, 3, 4, 5, 6};
    if (largeIcons) {
        return {first, rest};
    }
    std::vector<int> row = first;
    row.insert(row.end(), rest.begin(), rest.end());
    return {row};
}

std::vector<std::vector<int>> toolPanelRows(bool largeIcons)
{
    if (largeIcons) {
        // Two rows of six: the border tool, the eraser and the four zone flags (8 to 11), then the
        // six doors and windows (2 to 7).
        return {{0, 1, 8, 9, 10, 11}, {2, 3, 4, 5, 6, 7}};
    }
    // Small icons put the doors and windows behind a gap in the first row and leave the zone flags
    // a row of their own.
    return {{0, 1, SPACER, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11}};
}

int doodadThicknessPercent(int sliderPosition)
{
    static const int percents[] = {1, 2, 3, 5, 8, 13, 23, 35, 50, 80};
    // Clamped before 1 is taken off, so the index stays within 0 to 9. Position 6 gives 13
    // percent, 0 acts like 1 and 15 like 10. The steps grow, which makes the low end finer.
    return percents[std::clamp(sliderPosition, 1, 10) - 1];
}
