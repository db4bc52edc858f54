// The map flows: the only ways a map document enters or leaves the editor
// (opening, creating, saving, closing), and what the tabs show.
#include "shell/core/open_maps.h"

#include "editing/map_document.h"
#include "files/save_map_with_backups.h"
#include "model/creature_type_table.h"
#include "model/loaded_release.h"
#include "model/path_text.h"
#include "model/render_lock.h"
#include "model/reporter.h"
#include "shell/core/map_view_geometry.h"
#include "shell/core/window_titles.h"

#include <wx/filename.h>

#include <set>
#include <stdexcept>

namespace {

int currentPageOf(const WorkbenchWindows* windows)
{
    return windows && windows->pageCount() > 0 ? windows->currentPage() : -1;
}

// An untitled map nobody touched: the next map that opens takes its place.
bool isReplaceable(const MapDocument& document)
{
    return !document.getMap().hasChanged() && !document.getMap().hasFile();
}

} // namespace

MapDocument* OpenMaps::getCurrentDocument() const
{
    const int page = currentPageOf(windows_);
    return page < 0 ? nullptr : windows_->pageDocument(page);
}

int OpenMaps::findPageOfFile(const std::string& fileName) const
{
    for (int page = 0; windows_ && page < windows_->pageCount(); ++page) {
        const MapDocument* document = windows_->pageDocument(page);
        if (document && document->getMap().hasFile() && isSameFile(document->getMap().getPath(), fileName)) {
            return page;
        }
    }
    return -1;
}

int OpenMaps::countOpenMaps() const
{
    if (!windows_) {
        return 0;
    }
    std::set<const MapDocument*> documents;
    for (int page = 0; page < windows_->pageCount(); ++page) {
        if (const MapDocument* document = windows_->pageDocument(page)) {
            documents.insert(document);
        }
    }
    return static_cast<int>(documents.size());
}

bool OpenMaps::loadMap(const std::string& requestedFile)
{
    if (!windows_) {
        return false;
    }
    // Recent files and the map's own path keep full paths, whatever folder
    // the editor runs in later.
    const std::string fileName = absolutePath(requestedFile);
    // A second document of an open file would lose one document's edits at
    // the other's save: the open one is shown instead.
    if (const int page = findPageOfFile(fileName); page >= 0) {
        windows_->selectPage(page);
        tellCurrentMapChanged();
        updateTitles();
        windows_->updateMenus();
        return true;
    }
    MapDocument* current = getCurrentDocument();
    const MapDocument* replaceable = current && isReplaceable(*current) ? current : nullptr;
    std::shared_ptr<MapDocument> document;
    try {
        document = std::make_shared<MapDocument>(copyBuffer_, wxFileName(pathToWxString(fileName)));
    } catch (const std::runtime_error& error) {
        reporter_.popupDialog("Error!", error.what(), DIALOG_STYLE_OK);
        return false;
    }
    if (!document->isLoaded()) {
        // A header that could not be read has been reported by the document.
        const std::string& error = document->getMap().getError();
        if (!error.empty()) {
            reporter_.popupDialog("Error", "Error loading map!\n" + error,
                                  DIALOG_STYLE_OK | DIALOG_STYLE_ICON_INFORMATION);
        }
        return false;
    }
    const MapDocument& opened = *document;
    windows_->addMapTab(std::move(document), editMode_);
    tellCurrentMapChanged();
    // The untouched new map gives way only now that the file has opened, so
    // a file that cannot be read leaves the tabs as they were; and only once
    // the opened map's tab is current, so that the palettes go straight to
    // the opened map (the tabs end in the same order). A release switch may
    // have closed it already.
    for (int page = 0; replaceable && page < windows_->pageCount(); ++page) {
        if (windows_->pageDocument(page) == replaceable) {
            closePage(page);
            break;
        }
    }
    windows_->addRecentFile(opened.getMap().getPath());
    windows_->fitDocumentViews(opened);
    updateTitles();
    reporter_.showListDialog("Map loader errors", opened.getMap().getWarnings());
    importMissingCreatures();
    windows_->updateMenus();
    return true;
}

bool OpenMaps::newMap()
{
    if (!windows_) {
        return false;
    }
    std::shared_ptr<MapDocument> document;
    try {
        document = std::make_shared<MapDocument>(copyBuffer_);
    } catch (const std::runtime_error& error) {
        reporter_.popupDialog("Error!", error.what(), DIALOG_STYLE_OK);
        return false;
    }
    windows_->addMapTab(std::move(document), editMode_);
    reporter_.setStatusText("Created new map");
    updateTitles();
    tellCurrentMapChanged();
    windows_->updateMenus();
    return true;
}

bool OpenMaps::saveCurrentMap(bool showProgress, const std::string& fileName)
{
    MapDocument* document = getCurrentDocument();
    if (!document) {
        return false;
    }
    bool saved = false;
    if (getLoadedClientReleaseId() == 0) {
        reporter_.popupDialog("Error", "The map cannot be saved while no client data are loaded.", DIALOG_STYLE_OK);
    } else {
        saved = saveDocument(*document, fileName, showProgress);
    }
    updateTitles();
    windows_->updateMenus();
    return saved;
}

bool OpenMaps::saveDocument(MapDocument& document, const std::string& fileName, bool showProgress)
{
    std::string error;
    std::vector<std::string> warnings;
    const bool saved =
        saveMapWithBackups(document.getMap(), fileName, mapSaveOptionsFromSettings(showProgress), error, warnings);
    reporter_.showListDialog("Warnings", warnings);
    return saved;
}

bool OpenMaps::isCurrentMapModified() const
{
    MapDocument* document = getCurrentDocument();
    if (!document || !document->getMap().hasChanged()) {
        return false;
    }
    // An untouched new map carries the flag too but has nothing to lose;
    // towns, houses and waypoints are edited outside the undo history, and a
    // map with a file may have lost all its tiles: each of those is work.
    const Map& map = document->getMap();
    return map.getTileCount() > 0 || document->getActionQueue().getCurrentIndex() > 0 || map.hasFile() ||
           !map.towns().empty() || !map.houses().empty() || map.waypoints().size() > 0;
}

bool OpenMaps::confirmCloseCurrentMap(bool close)
{
    MapDocument* document = getCurrentDocument();
    if (!document) {
        return true;
    }
    if (isCurrentMapModified()) {
        const Map& map = document->getMap();
        const int answer =
            reporter_.popupDialog("Save changes", "Do you want to save your changes to \"" + map.getName() + "\"?",
                                  DIALOG_STYLE_YES_NO | DIALOG_STYLE_CANCEL);
        if (answer == DIALOG_YES) {
            bool saved = false;
            if (map.hasFile()) {
                saved = saveCurrentMapInPlace();
            } else {
                const std::string path = windows_->askSaveFileName("Save...");
                if (path.empty()) {
                    return false;
                }
                saved = saveCurrentMap(true, path);
            }
            // A save that failed has said why; the map stays open and changed.
            if (!saved) {
                return false;
            }
        } else if (answer != DIALOG_NO) {
            return false;
        }
    }
    if (close) {
        RenderLockGuard noDrawing;
        closeCurrentTab();
    }
    return true;
}

bool OpenMaps::closeAllMaps()
{
    if (!windows_) {
        return true;
    }
    for (int page = 0; page < windows_->pageCount();) {
        MapDocument* document = windows_->pageDocument(page);
        if (!document) {
            ++page;
            continue;
        }
        if (windows_->isOnlyView(page) && document->getMap().hasChanged()) {
            windows_->selectPage(page);
            tellCurrentMapChanged();
            if (!confirmCloseCurrentMap(false)) {
                return false;
            }
        }
        closePage(page);
    }
    windows_->updateMenus();
    // The toolkit announces no page change when the last page goes.
    updateTitles();
    return true;
}

void OpenMaps::closeCurrentTab()
{
    const int page = currentPageOf(windows_);
    if (page < 0) {
        return;
    }
    closePage(page);
    windows_->updateMenus();
    updateTitles();
}

void OpenMaps::closePage(int page)
{
    tellPageClosing();
    windows_->deletePage(page);
    // Nothing may keep showing the map of the page that went.
    tellCurrentMapChanged();
}

void OpenMaps::importMissingCreatures()
{
    if (creatureTypes().hasMissing() &&
        reporter_.popupDialog("Missing creatures",
                              "There are missing creatures and/or NPC in the editor, do you want to load them from an "
                              "OT monster/npc file?",
                              DIALOG_STYLE_YES_NO) == DIALOG_YES) {
        while (creatureTypes().hasMissing()) {
            const std::vector<std::string> files = windows_->askCreatureFiles();
            if (files.empty()) {
                break;
            }
            importMonsterFiles(files);
        }
    }
    // The palettes show the current map; the imports have told them already.
    tellCurrentMapChanged();
}

void OpenMaps::importMonsterFiles(const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        std::string error;
        std::vector<std::string> warnings;
        if (creatureTypes().importMonsterFile(file, error, warnings)) {
            reporter_.showListDialog("Monster loader errors", warnings);
        } else {
            reporter_.popupDialog("Error", "Error OT data file \"" + file + "\".\n" + error,
                                  DIALOG_STYLE_OK | DIALOG_STYLE_ICON_INFORMATION);
        }
    }
    // The creature page lists the imported kinds.
    retellCurrentMap();
}

void OpenMaps::setTitle(const std::string& name)
{
    if (windows_) {
        windows_->setFrameTitle(frameTitle(name));
    }
}

void OpenMaps::updateTitles()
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

void OpenMaps::changeFloor(int floor)
{
    if (!windows_ || floor < 0 || floor > 15) {
        return;
    }
    const int current = windows_->currentFloor();
    if (current >= 0 && current != floor) {
        windows_->showFloor(floor);
    }
}

void OpenMaps::setScreenCenterPosition(int x, int y, int z)
{
    if (!windows_ || windows_->currentFloor() < 0 || (x == 0 && y == 0 && z == 0)) {
        return;
    }
    const int shift = floorShift(z);
    windows_->centreCurrentView(x * TILE_PIXELS + shift, y * TILE_PIXELS + shift);
    windows_->showFloor(z);
}

void OpenMaps::cycleMapTab()
{
    if (windows_ && windows_->pageCount() > 0) {
        windows_->selectPage((windows_->currentPage() + 1) % windows_->pageCount());
        tellCurrentMapChanged();
    }
}

void OpenMaps::newMapView()
{
    if (!getCurrentDocument()) {
        return;
    }
    windows_->addViewOfCurrentTab(editMode_);
    reporter_.setStatusText("Created newd view");
    updateTitles();
    // The same map: the palettes are refilled for it all the same.
    retellCurrentMap();
    windows_->updateMenus();
}

void OpenMaps::refreshViews()
{
    if (windows_) {
        windows_->refreshViews();
    }
}

void OpenMaps::tellCurrentMapChanged()
{
    MapDocument* current = getCurrentDocument();
    if (current != told_) {
        tell(current);
    }
}

void OpenMaps::retellCurrentMap()
{
    tell(getCurrentDocument());
}

void OpenMaps::tellPageClosing()
{
    if (windows_ && windows_->pageCount() == 1 && told_) {
        tell(nullptr);
    }
}

void OpenMaps::tell(MapDocument* document)
{
    told_ = document;
    if (currentMapChanged_) {
        currentMapChanged_(document ? &document->getMap() : nullptr);
    }
}
