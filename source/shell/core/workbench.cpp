#include "shell/core/workbench.h"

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
#include "shell/core/brush_size_steps.h"
#include "shell/core/map_view_geometry.h"
#include "shell/core/window_titles.h"

#include <algorithm>

Workbench::Workbench()
    : frontEnd_(std::make_unique<ConsoleFrontEnd>()), spriteStore_(std::make_unique<SpriteStore>()),
      copyBuffer_(std::make_unique<CopyBuffer>()), doodadPreview_(std::make_unique<BaseMap>()),
      releaseMaterials_(std::make_unique<ReleaseMaterials>(&brush_))
{
    ItemTypeTable::setSpriteLookup([](uint16_t clientId) {
        GameSprite* sprite = workbench().spriteStore().getGameSprite(clientId);
        return ItemTypeTable::SpriteLink{sprite, sprite ? sprite->getMinimapColour() : uint8_t{0}};
    });
    CreatureTypeTable::setSpriteLookup([](int lookType) { return workbench().spriteStore().getCreatureSprite(lookType); });
    installReporter(this);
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

std::unique_ptr<WorkbenchFrontEnd> Workbench::setFrontEnd(std::unique_ptr<WorkbenchFrontEnd> frontEnd)
{
    if (!frontEnd) {
        frontEnd = std::make_unique<ConsoleFrontEnd>();
    }
    std::swap(frontEnd_, frontEnd);
    return frontEnd;
}

int Workbench::popupDialog(const std::string& caption, const std::string& message, long style,
                           const std::string& /*extraText*/)
{
    if (message.empty()) {
        return DIALOG_NONE;
    }
    return frontEnd_->showMessage(caption, message, style);
}

void Workbench::showListDialog(const std::string& title, const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        return;
    }
    frontEnd_->showList(title, lines);
}

void Workbench::createLoadBar(const std::string& message)
{
    loadText_ = message;
    scaleFrom_ = 0;
    scaleTo_ = 100;
    loadBarOpen_ = true;
    shownLoadText_ = loadText_ + "(0%)";
    shownLoadValue_ = 0;
    frontEnd_->openLoadBar(shownLoadText_);
}

void Workbench::setLoadScale(int from, int to)
{
    scaleFrom_ = from;
    scaleTo_ = to;
}

void Workbench::setLoadDone(int percent, const std::string& message)
{
    if (!message.empty()) {
        loadText_ = message;
    }
    if (!loadBarOpen_) {
        return;
    }
    const int value = scaleFrom_ + static_cast<int>(static_cast<double>(scaleTo_ - scaleFrom_) * (percent / 100.0));
    std::string text = loadText_ + " (" + std::to_string(value) + "%)";
    const int shownValue = std::clamp(value, 0, 100);
    if (text == shownLoadText_ && shownValue == shownLoadValue_) {
        return;
    }
    shownLoadText_ = std::move(text);
    shownLoadValue_ = shownValue;
    frontEnd_->updateLoadBar(shownLoadText_, shownLoadValue_);
}

void Workbench::destroyLoadBar()
{
    if (loadBarOpen_) {
        loadBarOpen_ = false;
        frontEnd_->closeLoadBar();
    }
}

void Workbench::setStatusText(const std::string& text)
{
    frontEnd_->setStatusText(text);
}

void Workbench::postUpdateMenus()
{
    frontEnd_->postUpdateMenus();
}

void Workbench::setTitle(const std::string& name)
{
    if (windows_) {
        windows_->setFrameTitle(frameTitle(name));
    }
}

void Workbench::updateTitles()
{
    if (!windows_) {
        return;
    }
    const int pages = windows_->pageCount();
    if (pages == 0) {
        setTitle("");
        return;
    }
    setTitle(windows_->pageTitle(windows_->currentPage()));
    for (int page = 0; page < pages; ++page) {
        const std::string title = windows_->pageTitle(page);
        if (!title.empty()) {
            windows_->setPageLabel(page, title);
        }
    }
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
    if (windows_) {
        // One undoable step per document empties its selection; a step that
        // deselects nothing leaves no trace, so a second view adds none.
        for (int page = 0; page < windows_->pageCount(); ++page) {
            if (MapDocument* document = windows_->pageDocument(page)) {
                Selection& selection = document->getSelection();
                selection.start();
                selection.clear();
                selection.finish();
            }
        }
    }
    secondaryMap_ = currentBrushIsDoodad() ? doodadPreview_.get() : nullptr;
    if (windows_) {
        windows_->switchEditorMode(DRAWING_MODE);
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
    if (windows_) {
        windows_->switchEditorMode(SELECTION_MODE);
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

void Workbench::changeFloor(int floor)
{
    if (!windows_ || floor < 0 || floor > 15) {
        return;
    }
    const int current = windows_->currentFloor();
    if (current >= 0 && current != floor) {
        windows_->showFloor(floor);
    }
}

std::string Workbench::chooseDirectory(const std::string& message, const std::string& startFolder)
{
    return frontEnd_->chooseDirectory(message, startFolder);
}

void Workbench::setScreenCenterPosition(int x, int y, int z)
{
    if (!windows_ || windows_->currentFloor() < 0 || (x == 0 && y == 0 && z == 0)) {
        return;
    }
    const int shift = floorShift(z);
    windows_->centreCurrentView(x * TILE_PIXELS + shift, y * TILE_PIXELS + shift);
    windows_->showFloor(z);
}

void Workbench::cycleMapTab()
{
    if (windows_ && windows_->pageCount() > 0) {
        windows_->selectPage((windows_->currentPage() + 1) % windows_->pageCount());
    }
}

void Workbench::newMapView()
{
    if (!getCurrentDocument()) {
        return;
    }
    windows_->addViewOfCurrentTab(editMode_);
    setStatusText("Created newd view");
    updateTitles();
    windows_->updateMenus();
}

void Workbench::refreshViews()
{
    if (windows_) {
        windows_->refreshViews();
    }
}
