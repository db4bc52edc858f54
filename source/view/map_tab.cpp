/*
 * Joins a map window to a shared document and enters it in the tab book while it is being built.
 * The scroll range follows the map's size in tiles. A mode switch passes through the tab to its
 * button, its canvas and the document.
 */
#include "view/map_tab.h"

#include "editing/map_document.h"
#include "shell/core/map_view_geometry.h"
#include "shell/core/window_titles.h"
#include "shell/core/workbench.h"
#include "view/map_canvas.h"
#include "view/map_tabbook.h"

#include <wx/button.h>

MapTab::MapTab(MapTabbook* tabbook, std::shared_ptr<MapDocument> document)
    : MapWindow(tabbook), tabbook_(tabbook), document_(std::move(document))
{
    // addTab asks for the title at once, which reads document_, so that member must be set before
    // this call.
    tabbook_->addTab(this);
    fitToMap();
}

MapTab::MapTab(const MapTab& other)
    : EditorTab(), MapWindow(other.tabbook_), tabbook_(other.tabbook_), document_(other.document_)
{
    tabbook_->addTab(this);
    fitToMap();
    const TilePoint centre = other.getCanvas()->getScreenCenter();
    const int floor = other.getCanvas()->getFloor();
    // Centre 0, 0 on floor 0 counts as no position, and the view stays where fitToMap put it.
    if (centre.x != 0 || centre.y != 0 || floor != 0) {
        const int shift = floorShift(floor);
        scrollTo(centre.x * TILE_PIXELS + shift, centre.y * TILE_PIXELS + shift, true);
        getCanvas()->changeFloor(floor);
    }
}

std::string MapTab::getTitle() const
{
    return mapTabTitle(document_->getMap());
}

Map& MapTab::getMap() const
{
    return document_->getMap();
}

void MapTab::fitToMap()
{
    fitScrollbars(getMap().getWidth() * TILE_PIXELS, getMap().getHeight() * TILE_PIXELS);
}

void MapTab::onSwitchEditorMode(int editMode)
{
    modeButton()->SetLabel(editMode == DRAWING_MODE ? "D" : "S");
    getCanvas()->onSwitchEditorMode(editMode);
    if (editMode == DRAWING_MODE) {
        workbench().brush().endPasting();
    } else {
        document_->setReplaceTarget(nullptr);
    }
    getCanvas()->refresh();
}
