// The map canvas's context menu: opened over the canvas, its commands run on
// the canvas's document.
#include "editing/map_document.h"
#include "model/position.h"
#include "shell/core/workbench.h"
#include "view/core/map_popup_commands.h"
#include "view/core/map_popup_entries.h"
#include "view/core/tile_properties.h"
#include "view/map_canvas.h"
#include "view/map_popup_menu.h"

void MapCanvas::bindPopupCommands()
{
    // One handler serves the whole range of ids, both ends included, so an entry's id has to lie
    // within it to be carried out.
    Bind(wxEVT_MENU, &MapCanvas::onPopupCommand, this, MapPopupId::FIRST, MapPopupId::LAST);
}

MapPopupMenu& MapCanvas::popupMenu()
{
    if (!popupMenu_) {
        // Built on first use and then kept, with the document the canvas had at that moment.
        popupMenu_ = std::make_unique<MapPopupMenu>(document());
    }
    return *popupMenu_;
}

void MapCanvas::showPopupMenu(const wxPoint& position)
{
    // Stored before the menu opens, because the pointer moves away to choose an entry; the command
    // later acts on this tile.
    popupTile_ = clippedTileAt(position.x, position.y);
    MapPopupMenu& menu = popupMenu();
    // The menu object is reused, so its entries must be rebuilt before each popup.
    menu.update();
    PopupMenu(&menu, position);
}

void MapCanvas::onPopupCommand(wxCommandEvent& event)
{
    if (MapDocument* shown = document()) {
        Workbench& bench = workbench();
        runMapPopupCommand(*shown, event.GetId(), floor_, popupTile_,
                           {bench.maps(), bench.palettes(), bench.brush().getEditMode(), tilePropertiesWindows(),
                            shownThingsOfSettings()});
    }
}
