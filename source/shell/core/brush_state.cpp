/*
 * Keeps the brush settings and the edit mode, and points secondaryMap_ at the tiles to draw under
 * the cursor. The setters store into brush_ and, when a doodad brush is affected, point at the
 * preview; only rebuildDoodadPreview also fills it here. Selecting a brush runs through
 * switchToDrawingMode, which empties the selections of the open documents before it announces the
 * mode. setBrushShape and setBrushSize tell the palettes, while selecting a brush or changing the
 * thickness refreshes the map views.
 */
#include "shell/core/brush_state.h"

#include "editing/brush.h"
#include "editing/copy_buffer.h"
#include "editing/doodad_brush.h"
#include "editing/doodad_preview.h"
#include "editing/map_document.h"
#include "editing/spawn_brush.h"
#include "model/base_map.h"
#include "shell/core/brush_size_steps.h"
#include "shell/core/open_maps.h"
#include "shell/core/palette_list.h"

#include <algorithm>

BrushState::BrushState(OpenMaps& maps, PaletteList& palettes, CopyBuffer& copyBuffer)
    : maps_(maps), palettes_(palettes), copyBuffer_(copyBuffer), doodadPreview_(std::make_unique<BaseMap>())
{
}

// Defined here, where BaseMap is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete the preview.
BrushState::~BrushState() = default;

void BrushState::increaseBrushSize()
{
    const int larger = largerBrushSize(brush_.size);
    // The step functions give back the same size when there is no further step, and then the
    // palettes are not told anything.
    if (larger != brush_.size) {
        setBrushSize(larger);
    }
}

void BrushState::decreaseBrushSize()
{
    const int smaller = smallerBrushSize(brush_.size);
    if (smaller != brush_.size) {
        setBrushSize(smaller);
    }
}

bool BrushState::currentBrushIsDoodad() const
{
    // The cast of a null pointer is null, so having no brush counts as not a doodad and callers
    // may dereference currentBrush after a true answer.
    return dynamic_cast<const DoodadBrush*>(brush_.currentBrush) != nullptr;
}

BrushShape BrushState::getBrushShape() const
{
    return dynamic_cast<const SpawnBrush*>(brush_.currentBrush) ? BrushShape::SQUARE : brush_.shape;
}

void BrushState::selectBrush(Brush* brush)
{
    // Choosing the current brush again must not make it its own predecessor, and clearing the
    // brush leaves the previous one as it was.
    if (brush && brush != brush_.currentBrush) {
        brush_.previousBrush = brush_.currentBrush;
    }
    brush_.currentBrush = brush;
    if (!brush) {
        return;
    }
    // A variation of 5 carried over to a brush with a count of 3 becomes 3; a smaller one is kept.
    brush_.variation = std::min(brush_.variation, brush->getVariationCount());
    // Needed although switchToDrawingMode sets the same pointer, because that call returns at once
    // when the editor is already drawing.
    if (currentBrushIsDoodad()) {
        secondaryMap_ = doodadPreview_.get();
    }
    switchToDrawingMode();
    maps_.refreshViews();
}

void BrushState::setBrushShape(BrushShape shape)
{
    // Compared before the new shape is stored, since afterwards the two would be equal. This only
    // points at the preview and does not refill its tiles.
    if (shape != brush_.shape && currentBrushIsDoodad() && !brush_.currentBrush->ignoresBrushSize()) {
        secondaryMap_ = doodadPreview_.get();
    }
    brush_.shape = shape;
    palettes_.updateBrushSize(brush_.shape, brush_.size);
}

void BrushState::applyBrushSize(int size)
{
    if (size != brush_.size && currentBrushIsDoodad() && !brush_.currentBrush->ignoresBrushSize()) {
        secondaryMap_ = doodadPreview_.get();
    }
    brush_.size = size;
}

void BrushState::setBrushSize(int size)
{
    applyBrushSize(size);
    palettes_.updateBrushSize(brush_.shape, brush_.size);
}

void BrushState::setBrushVariation(int variation)
{
    if (variation != brush_.variation && currentBrushIsDoodad()) {
        brush_.variation = variation;
        secondaryMap_ = doodadPreview_.get();
    }
}

void BrushState::rebuildDoodadPreview()
{
    fillDoodadPreview(*doodadPreview_, brush_);
    secondaryMap_ = doodadPreview_.get();
}

void BrushState::setBrushThickness(int percent)
{
    // 50 gives 0.5, while 0 and negative values give 0.01, so the ratio stays above zero.
    brush_.thicknessRatio = float(std::max(percent, 1)) / 100.0f;
    if (brush_.customThickness && currentBrushIsDoodad()) {
        rebuildDoodadPreview();
    }
    maps_.refreshViews();
}

void BrushState::setCustomThickness(bool on, int numerator, int denominator)
{
    brush_.customThickness = on;
    // 3 and 4 give 0.75, -1 and 4 give 0.25, and -1 for both keeps the stored ratio. Raising the
    // denominator to at least 1 rules out a division by zero.
    if (numerator != -1) {
        brush_.thicknessRatio = float(std::max(numerator, 1)) / float(std::max(denominator, 1));
    } else if (denominator != -1) {
        brush_.thicknessRatio = 1.0f / float(std::max(denominator, 1));
    }
    if (currentBrushIsDoodad()) {
        rebuildDoodadPreview();
    }
    maps_.refreshViews();
}

void BrushState::startPasting()
{
    if (maps_.getCurrentDocument()) {
        pasting_ = true;
        secondaryMap_ = &copyBuffer_.getTiles();
    }
}

void BrushState::endPasting()
{
    // Without a paste in progress the pointer may be showing the doodad preview, which this call
    // must not take away.
    if (pasting_) {
        pasting_ = false;
        secondaryMap_ = nullptr;
    }
}

void BrushState::switchToDrawingMode()
{
    if (editMode_ == DRAWING_MODE) {
        return;
    }
    WorkbenchWindows* windows = maps_.windows();
    if (windows) {
        // One undoable step per document empties its selection; a step that
        // deselects nothing leaves no trace, so a second view adds none.
        for (int page = 0; page < windows->pageCount(); ++page) {
            if (MapDocument* document = windows->pageDocument(page)) {
                Selection& selection = document->getSelection();
                selection.start();
                selection.clear();
                selection.finish();
            }
        }
    }
    secondaryMap_ = currentBrushIsDoodad() ? doodadPreview_.get() : nullptr;
    if (windows) {
        windows->switchEditorMode(DRAWING_MODE);
    }
    // Set last, so code reached by the announcement that asks for the edit mode still gets the old
    // one.
    editMode_ = DRAWING_MODE;
}

void BrushState::switchToSelectionMode()
{
    if (editMode_ == SELECTION_MODE) {
        return;
    }
    // With another kind of brush the pointer is left alone, so a copy buffer map set by
    // startPasting stays under the cursor.
    if (currentBrushIsDoodad()) {
        secondaryMap_ = nullptr;
    }
    if (WorkbenchWindows* windows = maps_.windows()) {
        windows->switchEditorMode(SELECTION_MODE);
    }
    editMode_ = SELECTION_MODE;
}

void BrushState::toggleEditMode()
{
    if (editMode_ == DRAWING_MODE) {
        switchToSelectionMode();
    } else {
        switchToDrawingMode();
    }
}

void BrushState::selectPreviousBrush()
{
    if (brush_.previousBrush) {
        palettes_.selectBrushInPalette(brush_.previousBrush, PaletteKind::None);
    }
}
