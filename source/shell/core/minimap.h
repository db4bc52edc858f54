#pragma once
// The minimap as the editor's state sees it: the pane the main frame installs
// while it lives, shown only while client data are loaded, repainted only
// while it is shown. Without a pane every operation does nothing.
class MinimapPane;

class Minimap {
public:
    void setPane(MinimapPane* pane) { pane_ = pane; }
    // Makes or shows the pane; nothing while no client data are loaded.
    void show();
    bool isVisible() const;
    // Only while the pane is shown: repaints it now, or starts its delayed
    // update.
    void refresh(bool immediate);
    void destroy();
    // The pane's part of the layout settings, written and applied.
    void saveLayout();
    void restoreLayout();

private:
    MinimapPane* pane_ = nullptr;
};
