#pragma once
// The open maps: the map tabs of the application's windows, the documents
// they show, and the flows that open, create, save and close them. Without
// windows there are no tabs and the flows do nothing.
#include "shell/core/edit_mode.h"
#include "shell/core/workbench_windows.h"

#include <functional>
#include <string>
#include <vector>

class CopyBuffer;
class Map;
class MapDocument;
class Reporter;

class OpenMaps {
public:
    // Boxes and the status text go through the reporter; every document
    // shares the copy buffer; new tabs start in the edit mode, which the
    // owner keeps.
    OpenMaps(Reporter& reporter, CopyBuffer& copyBuffer, const EditMode& editMode)
        : reporter_(reporter), copyBuffer_(copyBuffer), editMode_(editMode)
    {
    }

    // The application's windows while the main frame lives, else none; new
    // windows show no map yet.
    void setWindows(WorkbenchWindows* windows)
    {
        windows_ = windows;
        told_ = nullptr;
    }
    WorkbenchWindows* windows() const { return windows_; }
    // Told the map that what shows the current map's contents (the palettes)
    // is to show, none when no map is current: once for every change of the
    // current map, and again when the map stayed but what is shown of it
    // changed. Every announcement costs a refill of every palette page.
    void setCurrentMapListener(std::function<void(Map*)> listener) { currentMapChanged_ = std::move(listener); }
    // The one road for a change of the current map: the tab book calls it at
    // every change of its page, and every flow that may have changed the page
    // calls it after, so that flows without windows of the toolkit announce
    // too. The listener hears only when the current map is not the one it
    // heard of last (another view of the same map is the same map).
    void tellCurrentMapChanged();
    // The listener hears of the current map even when it heard of it last:
    // after the map's towns, houses or properties or the creature types
    // changed, and when the map got another view.
    void retellCurrentMap();
    // Before a page closes: when it is the last page, no page becomes
    // current after it and the toolkit announces no page change, so the
    // listener lets go of the map at once, before the map goes. (Otherwise
    // the tab book's change of page, which comes while the page is removed
    // and before its window goes, announces the map that follows.)
    void tellPageClosing();
    // The main frame's title: the name followed by " - Ostrel's Map Editor".
    void setTitle(const std::string& name);
    // The frame's title from the current page, every page's label from its tab.
    void updateTitles();

    // The document of the current page when it is a map tab, else none.
    MapDocument* getCurrentDocument() const;
    // The number of distinct documents the map tabs show.
    int countOpenMaps() const;
    // The first page whose map is that file (the same file, however spelled);
    // -1 when no open map is.
    int findPageOfFile(const std::string& fileName) const;

    // Opens a map file in a new tab; an untouched new map gives way to it.
    // A file already open is not read again: its tab becomes current. False,
    // with the reason shown, when it could not be opened.
    bool loadMap(const std::string& fileName);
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
    // Closes the page without a question; the listener follows as above.
    void closePage(int page);
    // While creature types a map uses are missing, offers to import them.
    void importMissingCreatures();
    // Imports the monster and NPC files in order: each failure is told in a
    // box of its own, the warnings of each file that loads are listed.
    void importMonsterFiles(const std::vector<std::string>& files);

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

private:
    // Writes the document's map to the file (empty: its own file); false,
    // with the reason shown, when it could not.
    bool saveDocument(MapDocument& document, const std::string& fileName, bool showProgress);
    // Tells the listener the document's map (none: none).
    void tell(MapDocument* document);

    Reporter& reporter_;
    CopyBuffer& copyBuffer_;
    const EditMode& editMode_;
    WorkbenchWindows* windows_ = nullptr;
    std::function<void(Map*)> currentMapChanged_;
    // The document whose map the listener heard of last; none before any.
    const MapDocument* told_ = nullptr;
};
