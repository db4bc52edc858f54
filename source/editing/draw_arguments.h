#pragma once
// What a drawing path hands a brush besides the map and the tile: the
// modifiers of the stroke and the parts of the editor's brush state that a
// brush class reads. Each class reads only its own fields; the defaults are
// what a brush does when it is given nothing.
#include "editing/brush_context.h"

class GroundBrush;

// Painting a ground with Alt held: only grounds of the target brush are
// replaced, or, with bareOnly, only tiles whose ground has no ground brush.
struct GroundReplaceFilter {
    bool bareOnly = false;
    GroundBrush* target = nullptr;
};

struct DrawArguments {
    // Ground brush: replace only what the filter allows.
    const GroundReplaceFilter* groundReplace = nullptr;
    // Wall brush: switch the existing wall of the brush to its next
    // alignment instead of adding a wall.
    bool switchWallAlignment = false;
    // Alt held: a RAW brush stacks its item instead of replacing, a door
    // brush asks for an open door.
    bool alt = false;
    // Doodad brush: the alternative to draw from.
    int variation = 0;
    // Creature brush: seconds until the creature respawns.
    int spawnTime = 0;
    // Spawn brush: the radius of a new spawn.
    int spawnRadius = 0;

    // The brush state's variation, spawn time and brush size (the radius of
    // painted spawns).
    static DrawArguments fromContext(const BrushContext& context)
    {
        DrawArguments arguments;
        arguments.variation = context.variation;
        arguments.spawnTime = context.spawnTime;
        arguments.spawnRadius = context.size;
        return arguments;
    }
};
