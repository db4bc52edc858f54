#pragma once
// How a brush is applied, in the editing layer's own terms: the shape of the
// stroke the map view builds from a press or a drag, the indicator it shows
// under the pointer and what the map document does around the tiles the
// brush paints. Each brush class answers these for itself, so no code outside
// the brushes asks which class a brush is.

// Which positions a press, a move or a Shift-drag hands the brush.
enum class BrushStrokeKind { Wall, Door, Doodad, Spawn, Creature, Ground, HouseExit, Waypoint, Other };

// How the pointer's indicator shows the brush.
enum class BrushIndicatorKind {
    // Ground, table and carpet brushes.
    Terrain,
    // Wall and wall decoration brushes.
    Wall,
    House,
    Flag,
    Spawn,
    Eraser,
    Door,
    Creature,
    Doodad,
    Raw,
    Waypoint,
    HouseExit,
    OptionalBorder,
    // Any other brush: white squares.
    Other,
};

// What a stroke does besides painting its positions.
enum class BrushBordering {
    // Nothing: the positions are painted in one step.
    None,
    // Ground: with automagic the painted tiles lose their borders and the
    // ring around them is bordered again.
    Ground,
    // Eraser: the same, and the ring's walls, tables and carpets are aligned
    // again as well.
    Erasing,
    // The optional-border tool: each painted tile is bordered at once.
    OptionalBorder,
    // Tables and carpets: the ring's tiles the brush joins are aligned,
    // whatever automagic says.
    JoinsNeighbours,
    // Walls and doors: with automagic the ring's walls are aligned.
    Walls,
};
