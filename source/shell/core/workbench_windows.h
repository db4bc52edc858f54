#pragma once
// What the Workbench needs of the application's windows: the main frame's
// title, the map views and the menus. The main frame installs itself while it
// lives; tests install a recording fake. Without windows the Workbench's
// window operations do nothing.
#include <memory>
#include <string>
#include <vector>

class MapDocument;

class WorkbenchWindows {
public:
    virtual ~WorkbenchWindows() = default;

    virtual void setFrameTitle(const std::string& title) = 0;

    // The pages of the tab book: their number, the selected one (-1 for
    // none), the title of a page's tab (empty for a page without one) and its
    // label in the notebook.
    virtual int pageCount() const = 0;
    virtual int currentPage() const = 0;
    virtual std::string pageTitle(int page) const = 0;
    virtual void setPageLabel(int page, const std::string& label) = 0;
    virtual void selectPage(int page) = 0;
    // The document a page shows; none for a page that is no map tab.
    virtual MapDocument* pageDocument(int page) const = 0;
    // Whether no other page shows the page's document.
    virtual bool isOnlyView(int page) const = 0;
    // A new map tab for the document, made current and told the EditMode;
    // the views of a document share it, the last one to close destroys it.
    virtual void addMapTab(std::shared_ptr<MapDocument> document, int editMode) = 0;
    // Removes the page and destroys its view.
    virtual void deletePage(int page) = 0;
    // Fits the scroll range of every view of the document to its map.
    virtual void fitDocumentViews(const MapDocument& document) = 0;

    // A file chooser for saving a map with an overwrite prompt; empty when
    // cancelled.
    virtual std::string askSaveFileName(const std::string& message) = 0;
    // A file chooser for creature files, several at once; empty when cancelled.
    virtual std::vector<std::string> askCreatureFiles() = 0;
    virtual void addRecentFile(const std::string& path) = 0;

    // Every page is told the new EditMode.
    virtual void switchEditorMode(int editMode) = 0;
    // Repaints the views of the current document.
    virtual void refreshViews() = 0;
    // The enable pass over the menus, at once.
    virtual void updateMenus() = 0;
    // The floor the current map tab shows, -1 when no map tab is current.
    virtual int currentFloor() const = 0;
    // The zoom of the current map tab, 1.0 when no map tab is current.
    virtual double currentZoom() const = 0;
    // Scrolls the current map tab so that map pixel (x, y) is in its centre.
    virtual void centreCurrentView(int x, int y) = 0;
    // Another view of the current map tab's document, at the same place.
    virtual void addViewOfCurrentTab(int editMode) = 0;
    // The current map tab shows that floor.
    virtual void showFloor(int floor) = 0;
    // The recent files go into the configuration the settings are saved with.
    virtual void saveRecentFiles() = 0;
};
