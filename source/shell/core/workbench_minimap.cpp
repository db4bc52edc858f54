/*
 * Guards the minimap's operations so that they can be called with no minimap set. Showing and
 * restoring also need a loaded client release; destroying and saving do not.
 */
#include "model/loaded_release.h"
#include "shell/core/minimap_pane.h"
#include "shell/core/workbench.h"

void Workbench::showMinimap()
{
    if (minimap_ && getLoadedClientReleaseId() != 0) {
        minimap_->show();
    }
}

bool Workbench::isMinimapVisible() const
{
    // The order matters: the pointer is tested before it is used.
    return minimap_ && minimap_->exists() && minimap_->isShown();
}

void Workbench::refreshMinimap(bool immediate)
{
    // A hidden minimap is not repainted at all, even when immediate is set.
    if (isMinimapVisible()) {
        minimap_->refresh(immediate);
    }
}

void Workbench::destroyMinimap()
{
    if (minimap_) {
        minimap_->destroy();
    }
}

void Workbench::saveMinimapLayout()
{
    if (minimap_) {
        minimap_->saveLayout();
    }
}

void Workbench::restoreMinimapLayout()
{
    if (minimap_ && getLoadedClientReleaseId() != 0) {
        minimap_->restoreLayout();
    }
}
