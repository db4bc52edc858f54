#pragma once
// The map position the pointer stands for. The tile under the pointer can
// lie anywhere: left of or above the map while a button is held outside the
// canvas, past the map's width or height, or shifted off the floors by the
// view of a high floor. Every edit the pointer starts (a stroke, a
// selection, a paste or a move) takes the position clipped to the map.
#include "editing/brush_footprint.h"
#include "model/position.h"

// The tile (x, y) of the floor, moved to the nearest position of the map:
// columns 0 to width - 1, rows 0 to height - 1, floors 0 to 15.
Position clipPointerTile(int x, int y, int floor, const MapBounds& bounds);
