#pragma once
// The Workbench: the one global editor state. It owns separate parts (the
// front-end seam, the open maps, the brush state, the hotkeys, the minimap,
// the palettes) and ties them together at a release switch and at shut-down.
// Its front end is the reporter of the libraries below it, installed while
// it lives.
#include "model/program_folders.h"
#include "model/render_lock.h"
#include "shell/core/brush_state.h"
#include "shell/core/edit_mode.h"
#include "shell/core/front_end_reporter.h"
#include "shell/core/minimap.h"
#include "shell/core/numeric_hotkeys.h"
#include "shell/core/open_maps.h"
#include "shell/core/palette_list.h"

#include <memory>
#include <string>
#include <vector>

class BaseMap;
class CopyBuffer;
class MapDocument;
class MinimapPane;
class ReleaseMaterials;
class SpriteStore;

class Workbench {
public:
    Workbench();
    ~Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    // The parts; a window or a core function is handed the one it uses.
    FrontEndReporter& frontEnd() { return frontEnd_; }
    OpenMaps& maps() { return maps_; }
    const OpenMaps& maps() const { return maps_; }
    NumericHotkeys& hotkeys() { return hotkeys_; }
    Minimap& minimap() { return minimap_; }
    BrushState& brush() { return brush_; }
    // The palette windows, the active one in front.
    PaletteList& palettes() { return palettes_; }
    // Everything drawable of the loaded client release and the editor's own
    // pictures; lives as long as the Workbench.
    SpriteStore& spriteStore() { return *spriteStore_; }
    CopyBuffer& getCopyBuffer() { return *copyBuffer_; }

    // What is shown goes through the front end (see FrontEndReporter).
    std::unique_ptr<WorkbenchFrontEnd> setFrontEnd(std::unique_ptr<WorkbenchFrontEnd> frontEnd)
    {
        return frontEnd_.setFrontEnd(std::move(frontEnd));
    }
    int popupDialog(const std::string& caption, const std::string& message, long style,
                    const std::string& extraText = std::string())
    {
        return frontEnd_.popupDialog(caption, message, style, extraText);
    }
    void showListDialog(const std::string& title, const std::vector<std::string>& lines)
    {
        frontEnd_.showListDialog(title, lines);
    }
    void createLoadBar(const std::string& message) { frontEnd_.createLoadBar(message); }
    void setLoadDone(int percent, const std::string& message = std::string())
    {
        frontEnd_.setLoadDone(percent, message);
    }
    void setLoadScale(int from, int to) { frontEnd_.setLoadScale(from, to); }
    void destroyLoadBar() { frontEnd_.destroyLoadBar(); }
    bool hasLoadBar() const { return frontEnd_.hasLoadBar(); }
    void setStatusText(const std::string& text) { frontEnd_.setStatusText(text); }
    void postUpdateMenus() { frontEnd_.postUpdateMenus(); }
    std::string chooseDirectory(const std::string& message, const std::string& startFolder)
    {
        return frontEnd_.chooseDirectory(message, startFolder);
    }

    // The open maps and their tabs (see OpenMaps).
    void setWindows(WorkbenchWindows* windows) { maps_.setWindows(windows); }
    WorkbenchWindows* windows() const { return maps_.windows(); }
    void setTitle(const std::string& name) { maps_.setTitle(name); }
    void updateTitles() { maps_.updateTitles(); }
    MapDocument* getCurrentDocument() const { return maps_.getCurrentDocument(); }
    bool isDocumentOpen() const { return getCurrentDocument() != nullptr; }
    int countOpenMaps() const { return maps_.countOpenMaps(); }
    int findPageOfFile(const std::string& fileName) const { return maps_.findPageOfFile(fileName); }
    bool loadMap(const std::string& fileName) { return maps_.loadMap(fileName); }
    bool openMap(const std::string& fileName) { return loadMap(fileName); }
    bool newMap() { return maps_.newMap(); }
    bool saveCurrentMap(bool showProgress, const std::string& fileName)
    {
        return maps_.saveCurrentMap(showProgress, fileName);
    }
    bool saveCurrentMapInPlace() { return maps_.saveCurrentMapInPlace(); }
    bool isCurrentMapModified() const { return maps_.isCurrentMapModified(); }
    bool confirmCloseCurrentMap(bool close) { return maps_.confirmCloseCurrentMap(close); }
    bool closeAllMaps() { return maps_.closeAllMaps(); }
    void closeCurrentTab() { maps_.closeCurrentTab(); }
    void importMissingCreatures() { maps_.importMissingCreatures(); }
    void importMonsterFiles(const std::vector<std::string>& files) { maps_.importMonsterFiles(files); }
    void changeFloor(int floor) { maps_.changeFloor(floor); }
    int getCurrentFloor() const { return maps_.getCurrentFloor(); }
    double getCurrentZoom() const { return maps_.getCurrentZoom(); }
    void setScreenCenterPosition(int x, int y, int z) { maps_.setScreenCenterPosition(x, y, z); }
    void cycleMapTab() { maps_.cycleMapTab(); }
    void newMapView() { maps_.newMapView(); }
    void refreshViews() { maps_.refreshViews(); }

    // Makes the release's data current (see loadClientRelease in the files
    // library): the release every document of a map needs. The palettes and
    // the minimap of the release that goes are taken down, and put up again
    // for the new one.
    bool loadClientRelease(int releaseId, std::string& error, std::vector<std::string>& warnings, bool force);
    // The shut-down sequence: every map closed (a Cancel to a save question
    // stops it and gives false), then the client data unloaded and the recent
    // files, client folders and settings written, in that order.
    bool shutDownEditor();

    // The brush state and the edit mode (see BrushState).
    const BrushContext& brushContext() const { return brush_.brushContext(); }
    Brush* getCurrentBrush() const { return brush_.getCurrentBrush(); }
    Brush* getPreviousBrush() const { return brush_.getPreviousBrush(); }
    BrushShape getBrushShape() const { return brush_.getBrushShape(); }
    int getBrushSize() const { return brush_.getBrushSize(); }
    int getBrushVariation() const { return brush_.getBrushVariation(); }
    int getSpawnTime() const { return brush_.getSpawnTime(); }
    void setSpawnTime(int seconds) { brush_.setSpawnTime(seconds); }
    void selectBrush(Brush* brush) { brush_.selectBrush(brush); }
    void setBrushShape(BrushShape shape) { brush_.setBrushShape(shape); }
    void applyBrushSize(int size) { brush_.applyBrushSize(size); }
    void setBrushSize(int size) { brush_.setBrushSize(size); }
    void setBrushVariation(int variation) { brush_.setBrushVariation(variation); }
    void setBrushThickness(int percent) { brush_.setBrushThickness(percent); }
    void setCustomThickness(bool on, int numerator, int denominator)
    {
        brush_.setCustomThickness(on, numerator, denominator);
    }
    void increaseBrushSize() { brush_.increaseBrushSize(); }
    void decreaseBrushSize() { brush_.decreaseBrushSize(); }
    EditMode getEditMode() const { return brush_.getEditMode(); }
    void switchToDrawingMode() { brush_.switchToDrawingMode(); }
    void switchToSelectionMode() { brush_.switchToSelectionMode(); }
    void toggleEditMode() { brush_.toggleEditMode(); }
    bool isPasting() const { return brush_.isPasting(); }
    void startPasting() { brush_.startPasting(); }
    void endPasting() { brush_.endPasting(); }
    BaseMap* getSecondaryMap() const { return brush_.getSecondaryMap(); }
    BaseMap& getDoodadPreview() { return brush_.getDoodadPreview(); }
    void selectPreviousBrush() { brush_.selectPreviousBrush(); }

    // Menu accelerators fire only while enabled (a text field that takes
    // every key turns them off while it has the focus).
    bool acceleratorsEnabled() const { return acceleratorsEnabled_; }
    void enableAccelerators() { acceleratorsEnabled_ = true; }
    void disableAccelerators() { acceleratorsEnabled_ = false; }

    // Folders, each ending in a path separator.
    std::string getExecDirectory() const { return ::getExecDirectory(); }
    std::string getDataDirectory() const { return ::getDataDirectory(); }
    std::string getExtensionsDirectory() const { return ::getExtensionsDirectory(); }
    std::string getLocalDirectory() const { return ::getLocalDirectory(); }
    std::string getLocalDataDirectory() const { return ::getLocalDataDirectory(); }

    // The hotkeys (see NumericHotkeys) and the minimap (see Minimap).
    void loadHotkeys() { hotkeys_.load(); }
    void saveHotkeys() { hotkeys_.save(); }
    void setHotkey(int index, const HotkeySlot& slot) { hotkeys_.set(index, slot); }
    const HotkeySlot& getHotkey(int index) const { return hotkeys_.get(index); }
    void setMinimapPane(MinimapPane* pane) { minimap_.setPane(pane); }
    void showMinimap() { minimap_.show(); }
    bool isMinimapVisible() const { return minimap_.isVisible(); }
    void refreshMinimap(bool immediate) { minimap_.refresh(immediate); }
    void destroyMinimap() { minimap_.destroy(); }
    void saveMinimapLayout() { minimap_.saveLayout(); }
    void restoreMinimapLayout() { minimap_.restoreLayout(); }

private:
    FrontEndReporter frontEnd_;
    bool acceleratorsEnabled_ = true;
    std::unique_ptr<SpriteStore> spriteStore_;
    std::unique_ptr<CopyBuffer> copyBuffer_;
    // The brush state comes before the maps, whose new tabs start in its
    // edit mode.
    BrushState brush_;
    OpenMaps maps_;
    PaletteList palettes_;
    NumericHotkeys hotkeys_;
    Minimap minimap_;
    // Loads and unloads the brushes and tilesets with each client release.
    std::unique_ptr<ReleaseMaterials> releaseMaterials_;
};

// The single Workbench of the process.
Workbench& workbench();
