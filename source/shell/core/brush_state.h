#pragma once
// The brush state and the edit mode: the current and previous brush with its
// shape, size, variation and thickness, whether the editor selects or draws,
// and the tiles drawn under the cursor (the copy buffer's while pasting, the
// doodad preview of a doodad brush). The map canvas reads it on every paint
// and mouse move; a change is shown by the palettes and the views of the
// open maps.
#include "editing/brush_context.h"
#include "shell/core/edit_mode.h"

#include <memory>

class BaseMap;
class Brush;
class CopyBuffer;
class OpenMaps;
class PaletteList;

class BrushState {
public:
    // The parts are the owner's and outlive the brush state; they are only
    // used after construction.
    BrushState(OpenMaps& maps, PaletteList& palettes, CopyBuffer& copyBuffer);
    ~BrushState();
    BrushState(const BrushState&) = delete;
    BrushState& operator=(const BrushState&) = delete;

    // The brushes of a client release clear their traces here when it goes.
    BrushContext& context() { return brush_; }
    // The brush state the map canvas reads on every paint and mouse move.
    const BrushContext& brushContext() const { return brush_; }
    Brush* getCurrentBrush() const { return brush_.currentBrush; }
    Brush* getPreviousBrush() const { return brush_.previousBrush; }
    // Square while the spawn brush is current, whatever shape is stored: a
    // spawn covers a square.
    BrushShape getBrushShape() const;
    int getBrushSize() const { return brush_.size; }
    int getBrushVariation() const { return brush_.variation; }
    int getSpawnTime() const { return brush_.spawnTime; }
    void setSpawnTime(int seconds) { brush_.spawnTime = seconds; }
    // Makes the brush current (none clears it): the one it replaces becomes
    // the previous brush, the variation stays within the brush's, and the
    // editor goes into drawing mode.
    void selectBrush(Brush* brush);
    // The shape and the size are shown by every palette window.
    void setBrushShape(BrushShape shape);
    // Sets the size without telling the palettes (pages that keep their own
    // size use it).
    void applyBrushSize(int size);
    void setBrushSize(int size);
    // Only a doodad brush has variations; with any other brush the
    // variation stays as it is.
    void setBrushVariation(int variation);
    // The doodad density of a custom thickness: max(percent, 1) / 100; the
    // preview follows while custom thickness is on.
    void setBrushThickness(int percent);
    // Custom thickness on or off; a numerator (or, without one, a
    // denominator) that is not -1 sets the ratio too.
    void setCustomThickness(bool on, int numerator, int denominator);
    // One step along the size steps 0, 1, 2, 4, 6, 8, 11.
    void increaseBrushSize();
    void decreaseBrushSize();

    // Selecting or drawing; every switch is announced to every page.
    EditMode getEditMode() const { return editMode_; }
    void switchToDrawingMode();
    void switchToSelectionMode();
    void toggleEditMode();
    bool isPasting() const { return pasting_; }
    // Pasting places the copy buffer's tiles with the mouse; they are drawn
    // under the cursor as the secondary map meanwhile.
    void startPasting();
    void endPasting();
    // The tiles drawn under the cursor: the copy buffer's while pasting, the
    // doodad preview while a doodad brush is current, else none.
    BaseMap* getSecondaryMap() const { return secondaryMap_; }
    BaseMap& getDoodadPreview() { return *doodadPreview_; }
    // The previous brush becomes current again when the active palette
    // (made when there is none) shows it; nothing without one.
    void selectPreviousBrush();
    // The edit mode new map tabs start in; it lives as long as the state.
    const EditMode& editMode() const { return editMode_; }

private:
    bool currentBrushIsDoodad() const;
    // The doodad preview filled again for the brush state, and drawn.
    void rebuildDoodadPreview();

    OpenMaps& maps_;
    PaletteList& palettes_;
    CopyBuffer& copyBuffer_;
    BrushContext brush_;
    EditMode editMode_ = SELECTION_MODE;
    bool pasting_ = false;
    std::unique_ptr<BaseMap> doodadPreview_;
    // Not owned: the copy buffer's map or the doodad preview.
    BaseMap* secondaryMap_ = nullptr;
};
