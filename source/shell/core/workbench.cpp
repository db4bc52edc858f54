#include "shell/core/workbench.h"

#include "files/client_data_loading.h"
#include "files/client_release_table.h"
#include "editing/copy_buffer.h"
#include "editing/doodad_brush.h"
#include "editing/doodad_preview.h"
#include "editing/map_document.h"
#include "editing/release_materials.h"
#include "files/sprite_store.h"
#include "model/settings.h"
#include "model/creature_type_table.h"
#include "model/item_type_table.h"
#include "model/loaded_release.h"
#include "shell/core/brush_size_steps.h"

#include <algorithm>

Workbench::Workbench()
    : spriteStore_(std::make_unique<SpriteStore>()), copyBuffer_(std::make_unique<CopyBuffer>()),
      maps_(frontEnd_, *copyBuffer_, editMode_), palettes_([this](Brush* brush) { selectBrush(brush); }, maps_),
      hotkeys_(frontEnd_), doodadPreview_(std::make_unique<BaseMap>()), releaseMaterials_(std::make_unique<ReleaseMaterials>(&brush_))
{
    ItemTypeTable::setSpriteLookup([](uint16_t clientId) {
        GameSprite* sprite = workbench().spriteStore().getGameSprite(clientId);
        return ItemTypeTable::SpriteLink{sprite, sprite ? sprite->getMinimapColour() : uint8_t{0}};
    });
    CreatureTypeTable::setSpriteLookup([](int lookType) { return workbench().spriteStore().getCreatureSprite(lookType); });
    installReporter(&frontEnd_);
    installReleaseMaterialsHook(releaseMaterials_.get());
}

Workbench::~Workbench()
{
    installReporter(nullptr);
    installReleaseMaterialsHook(nullptr);
    ItemTypeTable::setSpriteLookup(nullptr);
    CreatureTypeTable::setSpriteLookup(nullptr);
}

Workbench& workbench()
{
    static Workbench instance;
    return instance;
}

void Workbench::increaseBrushSize()
{
    const int larger = largerBrushSize(brush_.size);
    if (larger != brush_.size) {
        setBrushSize(larger);
    }
}

void Workbench::decreaseBrushSize()
{
    const int smaller = smallerBrushSize(brush_.size);
    if (smaller != brush_.size) {
        setBrushSize(smaller);
    }
}

bool Workbench::currentBrushIsDoodad() const
{
    return dynamic_cast<const DoodadBrush*>(brush_.currentBrush) != nullptr;
}

void Workbench::selectBrush(Brush* brush)
{
    if (brush && brush != brush_.currentBrush) {
        brush_.previousBrush = brush_.currentBrush;
    }
    brush_.currentBrush = brush;
    if (!brush) {
        return;
    }
    brush_.variation = std::min(brush_.variation, brush->getVariationCount());
    if (currentBrushIsDoodad()) {
        secondaryMap_ = doodadPreview_.get();
    }
    switchToDrawingMode();
    refreshViews();
}

void Workbench::setBrushShape(BrushShape shape)
{
    if (shape != brush_.shape && currentBrushIsDoodad() && !brush_.currentBrush->ignoresBrushSize()) {
        secondaryMap_ = doodadPreview_.get();
    }
    brush_.shape = shape;
    palettes_.updateBrushSize(brush_.shape, brush_.size);
}

void Workbench::applyBrushSize(int size)
{
    if (size != brush_.size && currentBrushIsDoodad() && !brush_.currentBrush->ignoresBrushSize()) {
        secondaryMap_ = doodadPreview_.get();
    }
    brush_.size = size;
}

void Workbench::setBrushSize(int size)
{
    applyBrushSize(size);
    palettes_.updateBrushSize(brush_.shape, brush_.size);
}

void Workbench::setBrushVariation(int variation)
{
    if (variation != brush_.variation && currentBrushIsDoodad()) {
        brush_.variation = variation;
        secondaryMap_ = doodadPreview_.get();
    }
}

void Workbench::rebuildDoodadPreview()
{
    fillDoodadPreview(*doodadPreview_, brush_);
    secondaryMap_ = doodadPreview_.get();
}

void Workbench::setBrushThickness(int percent)
{
    brush_.thicknessRatio = float(std::max(percent, 1)) / 100.0f;
    if (brush_.customThickness && currentBrushIsDoodad()) {
        rebuildDoodadPreview();
    }
    refreshViews();
}

void Workbench::setCustomThickness(bool on, int numerator, int denominator)
{
    brush_.customThickness = on;
    if (numerator != -1) {
        brush_.thicknessRatio = float(std::max(numerator, 1)) / float(std::max(denominator, 1));
    } else if (denominator != -1) {
        brush_.thicknessRatio = 1.0f / float(std::max(denominator, 1));
    }
    if (currentBrushIsDoodad()) {
        rebuildDoodadPreview();
    }
    refreshViews();
}

void Workbench::startPasting()
{
    if (getCurrentDocument()) {
        pasting_ = true;
        secondaryMap_ = &copyBuffer_->getTiles();
    }
}

void Workbench::endPasting()
{
    if (pasting_) {
        pasting_ = false;
        secondaryMap_ = nullptr;
    }
}

void Workbench::switchToDrawingMode()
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
    editMode_ = DRAWING_MODE;
}

void Workbench::switchToSelectionMode()
{
    if (editMode_ == SELECTION_MODE) {
        return;
    }
    if (currentBrushIsDoodad()) {
        secondaryMap_ = nullptr;
    }
    if (WorkbenchWindows* windows = maps_.windows()) {
        windows->switchEditorMode(SELECTION_MODE);
    }
    editMode_ = SELECTION_MODE;
}

void Workbench::toggleEditMode()
{
    if (editMode_ == DRAWING_MODE) {
        switchToSelectionMode();
    } else {
        switchToDrawingMode();
    }
}

void Workbench::selectPreviousBrush()
{
    if (brush_.previousBrush) {
        palettes_.selectBrushInPalette(brush_.previousBrush, PaletteKind::None);
    }
}

bool Workbench::loadClientRelease(int releaseId, std::string& error, std::vector<std::string>& warnings, bool force)
{
    if (releaseId == getLoadedClientReleaseId() && releaseId != 0 && !force) {
        return true;
    }
    // The palettes show the brushes of the release that goes; with none
    // loaded there are none, and the layout they left stays.
    if (getLoadedClientReleaseId() != 0) {
        palettes_.destroyPalettes();
        minimap_.saveLayout();
        minimap_.destroy();
    }
    if (!::loadClientRelease(spriteStore(), releaseId, error, warnings, force)) {
        return false;
    }
    palettes_.restorePalettes();
    minimap_.restoreLayout();
    return true;
}

bool Workbench::shutDownEditor()
{
    if (!maps_.closeAllMaps()) {
        return false;
    }
    palettes_.destroyPalettes();
    minimap_.saveLayout();
    ::unloadClientRelease(spriteStore());
    hotkeys_.save();
    if (WorkbenchWindows* windows = maps_.windows()) {
        windows->saveRecentFiles();
    }
    ClientReleaseTable::saveClientPaths();
    std::string error;
    settings().save(error);
    maps_.setWindows(nullptr);
    return true;
}
