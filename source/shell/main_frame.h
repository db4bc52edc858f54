#pragma once
// The editor's one top-level window: the menus from menubar.xml, the status
// bar of three fields, the docking manager and the tab book of map views in
// its centre. While it lives it is the Workbench's windows.
#include "shell/core/workbench_windows.h"

#include <wx/frame.h>

#include <memory>

class MainMenuBar;
class MapTabbook;
class wxAuiManager;

class MainFrame : public wxFrame, public WorkbenchWindows {
public:
    MainFrame(const wxString& title, const wxSize& size);
    ~MainFrame() override;

    MainMenuBar& menuBar() { return *menuBar_; }
    MapTabbook* tabbook() const { return tabbook_; }
    wxAuiManager& dockingManager() { return *dockingManager_; }

    void addRecentFile(const std::string& path);
    // The size the settings remember, bounded, or maximised; and back.
    void restoreWindowSize();
    void rememberWindowSize();

    void setFrameTitle(const std::string& title) override;
    int pageCount() const override;
    int currentPage() const override;
    std::string pageTitle(int page) const override;
    void setPageLabel(int page, const std::string& label) override;
    void switchEditorMode(int editMode) override;
    void refreshViews() override;
    void updateMenus() override;
    int currentFloor() const override;
    void showFloor(int floor) override;
    void saveRecentFiles() override;

private:
    void onCloseWindow(wxCloseEvent& event);
    void onUpdateMenus(wxCommandEvent& event);

    std::unique_ptr<MainMenuBar> menuBar_;
    std::unique_ptr<wxAuiManager> dockingManager_;
    MapTabbook* tabbook_;
};
