#pragma once
// The editor's one top-level window: the menus from menubar.xml, the status
// bar of three fields, the docking manager and the tab book of map views in
// its centre. While it lives it is the Workbench's windows.
#include "shell/core/workbench_windows.h"

#include <wx/frame.h>

#include <memory>

class LiveMenuCommands;
class DockedMinimap;
class ImportExportCommands;
class MainMenuBar;
class MapTab;
class MapTabbook;
class PaletteWindow;
class PropertiesWindowOpener;
class SearchCommands;
class wxAuiManager;

class MainFrame : public wxFrame, public WorkbenchWindows {
public:
    MainFrame(const wxString& title, const wxSize& size);
    ~MainFrame() override;

    MainMenuBar& menuBar() { return *menuBar_; }
    MapTabbook* tabbook() const { return tabbook_; }
    wxAuiManager& dockingManager() { return *dockingManager_; }
    // The current tab when it shows a map; none for another page or none.
    MapTab* currentMapTab() const;

    void addRecentFile(const std::string& path) override;
    // The size the settings remember, bounded, or maximised; and back.
    void restoreWindowSize();
    void rememberWindowSize();

    void setFrameTitle(const std::string& title) override;
    int pageCount() const override;
    int currentPage() const override;
    std::string pageTitle(int page) const override;
    void setPageLabel(int page, const std::string& label) override;
    void selectPage(int page) override;
    MapDocument* pageDocument(int page) const override;
    bool isOnlyView(int page) const override;
    void addMapTab(std::shared_ptr<MapDocument> document, int editMode) override;
    void deletePage(int page) override;
    void fitDocumentViews(const MapDocument& document) override;
    std::string askSaveFileName(const std::string& message) override;
    std::vector<std::string> askCreatureFiles() override;
    void switchEditorMode(int editMode) override;
    void refreshViews() override;
    void updateMenus() override;
    int currentFloor() const override;
    double currentZoom() const override;
    void centreCurrentView(int x, int y) override;
    void addViewOfCurrentTab(int editMode) override;
    void showFloor(int floor) override;
    void saveRecentFiles() override;

protected:
    // While the Workbench has the accelerators off (a name is typed in
    // place), menu commands do not run: the toolkit delivers a menu hotkey
    // that the text field left unused as a menu command, like a click.
    bool TryBefore(wxEvent& event) override;

private:
    // A palette window in a pane of its own, left, right or floating.
    PaletteWindow* addPalette(const std::string& description);
    // The pane descriptions of the shown palettes, in the palettes' order.
    std::string paletteLayout();
    // Stores the palette layout, then removes every palette window.
    void destroyPalettes();
    MapTab* mapTabAt(int page) const;
    void onCloseWindow(wxCloseEvent& event);
    void onUpdateMenus(wxCommandEvent& event);

    std::unique_ptr<MainMenuBar> menuBar_;
    std::unique_ptr<LiveMenuCommands> liveCommands_;
    std::unique_ptr<ImportExportCommands> importExportCommands_;
    std::unique_ptr<wxAuiManager> dockingManager_;
    std::unique_ptr<DockedMinimap> minimap_;
    MapTabbook* tabbook_;
    std::unique_ptr<SearchCommands> searchCommands_;
    // The properties windows the map views open, over this frame.
    std::unique_ptr<PropertiesWindowOpener> propertiesWindows_;
};
