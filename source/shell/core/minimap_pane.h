#pragma once
// What the editor's state needs of the minimap pane: making it, showing it,
// repainting it now or after a burst of view changes, and keeping its place
// in the layout between runs. The main frame installs the one it docks;
// without one the Workbench's minimap operations do nothing.
class MinimapPane {
public:
    virtual ~MinimapPane() = default;

    // Makes the pane, or shows it again when it is hidden.
    virtual void show() = 0;
    virtual bool exists() const = 0;
    virtual bool isShown() const = 0;
    // Repaints now, or once MINIMAP_UPDATE_DELAY milliseconds after the last
    // of a burst of calls.
    virtual void refresh(bool immediate) = 0;
    // Removes the pane and its window.
    virtual void destroy() = 0;
    // MINIMAP_VISIBLE and, while the pane exists, MINIMAP_LAYOUT.
    virtual void saveLayout() = 0;
    // Makes the pane where MINIMAP_LAYOUT places it when MINIMAP_VISIBLE is set.
    virtual void restoreLayout() = 0;
};
