#pragma once
// What a map canvas remembers between the events of the mouse: which drag
// is going on and the tiles and points it started from. A press sets it,
// motion reads it, the release clears it.
#include "model/position.h"

struct CanvasPointerState {
    // The selection is being moved with the left button.
    bool selectionDragging = false;
    // A selection rectangle is being dragged.
    bool boxSelecting = false;
    // The camera button is held.
    bool screenDragging = false;
    // The brush is applied again whenever the pointer reaches another tile.
    bool continuousDrawing = false;
    // Shift+drag draws a whole rectangle at the release.
    bool rectangleDrawing = false;
    // Alt+ground brush repaints one ground.
    bool groundReplacing = false;

    // Where a selection move began.
    Position dragStart{-1, -1, -1};
    // The tile under the pointer at the last motion or properties release.
    Position lastCursorTile{-1, -1, -1};
    // The tile of the last press of the left or the properties button.
    Position pressTile{-1, -1, -1};
    // The press in canvas pixels times the zoom, and the box start: the
    // press point plus the scroll position, in map pixels.
    int pressX = 0;
    int pressY = 0;
    int boxStartX = 0;
    int boxStartY = 0;
    // Where the camera button went down, in canvas pixels.
    int cameraPressX = 0;
    int cameraPressY = 0;

    // Entering drawing mode ends the drags of selection mode, and the other
    // way round.
    void endSelectionDrags()
    {
        selectionDragging = false;
        boxSelecting = false;
    }
    void endDrawingDrags()
    {
        continuousDrawing = false;
        rectangleDrawing = false;
        groundReplacing = false;
    }
};
