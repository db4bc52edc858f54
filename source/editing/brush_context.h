#pragma once
// The editor's brush state that brushes and the drawing paths read: which
// brush is current, its size and shape, the variation the user stepped to,
// the creature palette's spawn time and the doodad thickness. The Workbench
// holds one; tests fill their own.
class Brush;

enum class BrushShape { CIRCLE = 0, SQUARE = 1 };

struct BrushContext {
    Brush* currentBrush = nullptr;
    Brush* previousBrush = nullptr;
    int size = 0;
    BrushShape shape = BrushShape::SQUARE;
    int variation = 0;
    // Seconds, the creature palette's spawn interval.
    int spawnTime = 60;
    // With a custom thickness the doodad preview places ratio x area doodads
    // instead of what the brush's own thickness says.
    bool customThickness = false;
    float thicknessRatio = 1.0f;
};
