#pragma once
// The minimap pane of the main frame: at most one MinimapWindow, docked or
// floating in the frame's docking manager, following the current map tab's
// view. The WIN_MINIMAP menu command shows it; its close box removes it.
#include "shell/core/minimap_pane.h"
#include "view/minimap_window.h"

class MainFrame;
class wxAuiManager;
class wxAuiManagerEvent;

class DockedMinimap : public MinimapPane, public MinimapViewSource {
public:
    // Installs itself in the Workbench and binds WIN_MINIMAP to the frame.
    DockedMinimap(MainFrame& frame, wxAuiManager& manager);
    ~DockedMinimap() override;

    MinimapWindow* window() const { return window_; }

    void show() override;
    bool exists() const override { return window_ != nullptr; }
    bool isShown() const override;
    void refresh(bool immediate) override;
    void destroy() override;
    void saveLayout() override;
    void restoreLayout() override;

    std::optional<MinimapView> currentView() const override;
    void centreViewOn(int x, int y, int floor) override;
    void passKeyToCanvas(const wxKeyEvent& event) override;

private:
    // A new window in a pane of the description (empty: the default place).
    void add(const std::string& description);
    void onPaneClose(wxAuiManagerEvent& event);

    MainFrame& frame_;
    wxAuiManager& manager_;
    // Owned by the frame as its child window; none while there is no pane.
    MinimapWindow* window_ = nullptr;
};
