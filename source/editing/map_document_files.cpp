// The map files a document takes in or writes besides its own: another map
// merged into it and the minimap pictures of its floors.
#include "editing/map_document.h"

#include "model/render_lock.h"

bool MapDocument::importMap(const std::string& fileName, const MapImportOptions& options)
{
    // The merge asks questions and shows its progress while tiles move
    // between the maps; nothing draws a half-merged map meanwhile.
    RenderLockGuard noDrawing;
    MapImport import(map_, options);
    return import.run(fileName, [this] {
        selection_.deselectAll();
        actionQueue_->clear();
    });
}

MinimapExportResult MapDocument::exportMinimap(const std::string& fileName, int floor, bool showProgress) const
{
    return exportMinimapBitmap(map_, fileName, floor, showProgress);
}
