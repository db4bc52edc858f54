#pragma once
// The Workbench: the one global editor state, and the facade through which
// every layer shows boxes, lists, the load bar and the status text. It is the
// reporter of the libraries below it, installed while it lives.
#include "editing/brush_context.h"
#include "model/program_folders.h"
#include "model/render_lock.h"
#include "shell/core/hotkey_slot.h"
#include "shell/core/palette_list.h"
#include "shell/core/workbench_front_end.h"
#include "shell/core/workbench_windows.h"

#include <memory>
#include <string>
#include <vector>

class BaseMap;
class CopyBuffer;
class MapDocument;
class MinimapPane;
class ReleaseMaterials;
class SpriteStore;

// What a press on the map does: select things or draw with the brush.
enum EditMode { SELECTION_MODE = 0, DRAWING_MODE = 1 };

class Workbench : public Reporter {
public:
    Workbench();
    ~Workbench() override;
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    // The front end shows what the Workbench is asked to show. Installing one
    // hands it over; the previous one is returned.
    std::unique_ptr<WorkbenchFrontEnd> setFrontEnd(std::unique_ptr<WorkbenchFrontEnd> frontEnd);
    WorkbenchFrontEnd& frontEnd() { return *frontEnd_; }

    // A message box; an empty message shows nothing and answers -1. The extra
    // text is not shown.
    int popupDialog(const std::string& caption, const std::string& message, long style,
                    const std::string& extraText = std::string()) override;
    // A list dialog; an empty list shows nothing.
    void showListDialog(const std::string& title, const std::vector<std::string>& lines) override;

    // The load bar, with a scale that maps percentages into a sub-range.
    void createLoadBar(const std::string& message) override;
    void setLoadDone(int percent, const std::string& message = std::string()) override;
    void setLoadScale(int from, int to) override;
    void destroyLoadBar() override;
    bool hasLoadBar() const override { return loadBarOpen_; }

    void setStatusText(const std::string& text) override;
    void postUpdateMenus() override;
    std::string chooseDirectory(const std::string& message, const std::string& startFolder) override;

    // The application's windows while the main frame lives, else none.
    void setWindows(WorkbenchWindows* windows) { windows_ = windows; }
    WorkbenchWindows* windows() const { return windows_; }
    // The main frame's title: the name followed by " - Ostrel's Map Editor".
    void setTitle(const std::string& name);
    // The frame's title from the current page, every page's label from its tab.
    void updateTitles();

    // The document of the current page when it is a map tab, else none.
    MapDocument* getCurrentDocument() const;
    bool isDocumentOpen() const { return getCurrentDocument() != nullptr; }
    // The number of distinct documents the map tabs show.
    int countOpenMaps() const;
    // The first page whose map is that file (the same file, however spelled);
    // -1 when no open map is.
    int findPageOfFile(const std::string& fileName) const;
    CopyBuffer& getCopyBuffer() { return *copyBuffer_; }

    // Opens a map file in a new tab; an untouched new map gives way to it.
    // A file already open is not read again: its tab becomes current. False,
    // with the reason shown, when it could not be opened.
    bool loadMap(const std::string& fileName);
    bool openMap(const std::string& fileName) { return loadMap(fileName); }
    // A new untitled map in a new tab.
    bool newMap();
    // Saves the current map to the file (empty: its own file). False when
    // nothing was saved: no map, no client data loaded (the item types are
    // needed to write subtypes), or the save failed (it said why).
    bool saveCurrentMap(bool showProgress, const std::string& fileName);
    bool saveCurrentMapInPlace() { return saveCurrentMap(true, std::string()); }
    // Whether the current map has changes worth a question: it is marked
    // changed and holds tiles or undo steps.
    bool isCurrentMapModified() const;
    // Offers to save a modified current map; with close, the tab then closes.
    // False when the user cancelled or the save failed: the tab stays.
    bool confirmCloseCurrentMap(bool close);
    // Closes every map tab, asking about changed maps; false when a question
    // was cancelled or a save failed (that tab and the ones after it stay).
    bool closeAllMaps();
    // Closes the current tab without a question.
    void closeCurrentTab();
    // While creature types a map uses are missing, offers to import them.
    void importMissingCreatures();
    // Imports the monster and NPC files in order: each failure is told in a
    // box of its own, the warnings of each file that loads are listed.
    void importMonsterFiles(const std::vector<std::string>& files);

    // Makes the release's data current (see loadClientRelease in the files
    // library): the release every document of a map needs.
    bool loadClientRelease(int releaseId, std::string& error, std::vector<std::string>& warnings, bool force);

    // Shows the floor (0 to 15) in the current map tab; nothing without one.
    void changeFloor(int floor);
    int getCurrentFloor() const { return windows_ ? windows_->currentFloor() : -1; }
    double getCurrentZoom() const { return windows_ ? windows_->currentZoom() : 1.0; }
    // Centres tile (x, y) of floor z in the current map tab and shows that
    // floor; nothing for 0:0:0.
    void setScreenCenterPosition(int x, int y, int z);
    // The next page becomes current, the first after the last.
    void cycleMapTab();
    // Another tab on the current map, where its view is.
    void newMapView();
    // Repaints the views of the current document.
    void refreshViews();
    // The shut-down sequence: every map closed (a Cancel to a save question
    // stops it and gives false), then the client data unloaded and the recent
    // files, client folders and settings written, in that order.
    bool shutDownEditor();

    // The brush state the map canvas reads on every paint and mouse move.
    const BrushContext& brushContext() const { return brush_; }
    Brush* getCurrentBrush() const { return brush_.currentBrush; }
    Brush* getPreviousBrush() const { return brush_.previousBrush; }
    BrushShape getBrushShape() const { return brush_.shape; }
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

    // Everything drawable of the loaded client release and the editor's own
    // pictures; lives as long as the Workbench.
    SpriteStore& spriteStore() { return *spriteStore_; }

    // The palette windows, the active one in front.
    PaletteList& palettes() { return palettes_; }

    // The previous brush becomes current again when the active palette
    // (made when there is none) shows it; nothing without one.
    void selectPreviousBrush();

    // The ten numeric hotkeys, read from NUMERICAL_HOTKEYS at start-up and
    // written back at shut-down.
    void loadHotkeys();
    void saveHotkeys();
    // Stores the slot (index 0 to 9) and says so in the status bar.
    void setHotkey(int index, const HotkeySlot& slot);
    const HotkeySlot& getHotkey(int index) const { return hotkeys_.at(index); }
    // The minimap pane, installed by the main frame while it lives.
    void setMinimapPane(MinimapPane* pane) { minimap_ = pane; }
    // Makes or shows the pane; nothing while no client data are loaded.
    void showMinimap();
    bool isMinimapVisible() const;
    // Only while the pane is shown: repaints it now, or starts its delayed
    // update.
    void refreshMinimap(bool immediate);
    void destroyMinimap();
    // The pane's part of the layout settings, written and applied.
    void saveMinimapLayout();
    void restoreMinimapLayout();

private:
    bool currentBrushIsDoodad() const;
    // The doodad preview filled again for the brush state, and drawn.
    void rebuildDoodadPreview();
    // Writes the document's map to the file (empty: its own file); false,
    // with the reason shown, when it could not.
    bool saveDocument(MapDocument& document, const std::string& fileName, bool showProgress);

    std::unique_ptr<WorkbenchFrontEnd> frontEnd_;
    WorkbenchWindows* windows_ = nullptr;
    BrushContext brush_;
    EditMode editMode_ = SELECTION_MODE;
    bool pasting_ = false;
    bool acceleratorsEnabled_ = true;
    // What the load bar shows now, so that a step that changes nothing is
    // not drawn again.
    std::string shownLoadText_;
    int shownLoadValue_ = -1;
    std::unique_ptr<SpriteStore> spriteStore_;
    std::unique_ptr<CopyBuffer> copyBuffer_;
    PaletteList palettes_;
    HotkeySlots hotkeys_;
    MinimapPane* minimap_ = nullptr;
    std::unique_ptr<BaseMap> doodadPreview_;
    // Not owned: the copy buffer's map or the doodad preview.
    BaseMap* secondaryMap_ = nullptr;
    // Loads and unloads the brushes and tilesets with each client release.
    std::unique_ptr<ReleaseMaterials> releaseMaterials_;
    bool loadBarOpen_ = false;
    std::string loadText_;
    int scaleFrom_ = 0;
    int scaleTo_ = 100;
};

// The single Workbench of the process.
Workbench& workbench();
