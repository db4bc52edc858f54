#pragma once
// What the editor's state needs of a palette window: offering it a brush,
// reading the brush it has chosen, showing one of its pages and telling it
// the brush size, handing it the map whose contents it shows, and showing its
// pane again. The windows implement it; tests use a recording one.
#include "editing/brush_context.h"
#include "editing/tileset.h"

class Brush;
class Map;

class PaletteView {
public:
    virtual ~PaletteView() = default;

    // Shows the page offering the brush (the hinted page first) with the
    // brush selected; false when no page offers it.
    virtual bool selectBrush(Brush* brush, PaletteKind hint) = 0;
    // The brush of the current page; none when it has none.
    virtual Brush* getSelectedBrush() const = 0;
    // The first page of that kind becomes current; nothing without one.
    virtual void selectPage(PaletteKind kind) = 0;
    // The current page shows the brush's shape and size.
    virtual void updateBrushSize(BrushShape shape, int size) = 0;
    // The pages that show a map's contents (creatures, houses, waypoints)
    // show those of this map (none: no map is current) and are refilled.
    virtual void setMap(Map* map) = 0;
    // The palette settings (view styles, large icons) are applied to every
    // page again, the map handed over as by setMap, and the pages rebuilt.
    virtual void reloadSettings(Map* map) = 0;
    // Closing a palette's pane only hides it; it can be shown again.
    virtual bool isPaneShown() const = 0;
    virtual void showPane() = 0;
};
