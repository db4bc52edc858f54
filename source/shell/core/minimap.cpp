/*
 * Passes minimap requests on to the installed pane, if there is one, and holds back showing and
 * restoring until a client release is loaded.
 */
#include "shell/core/minimap.h"

#include "model/loaded_release.h"
#include "shell/core/minimap_pane.h"

void Minimap::show()
{
    if (pane_ && getLoadedClientReleaseId() != 0) {
        pane_->show();
    }
}

bool Minimap::isVisible() const
{
    // The pointer is tested first, so refresh can rely on this check alone.
    return pane_ && pane_->exists() && pane_->isShown();
}

void Minimap::refresh(bool immediate)
{
    if (isVisible()) {
        pane_->refresh(immediate);
    }
}

void Minimap::destroy()
{
    if (pane_) {
        pane_->destroy();
    }
}

void Minimap::saveLayout()
{
    if (pane_) {
        pane_->saveLayout();
    }
}

void Minimap::restoreLayout()
{
    if (pane_ && getLoadedClientReleaseId() != 0) {
        pane_->restoreLayout();
    }
}
