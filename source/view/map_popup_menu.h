#pragma once
// The map's context menu, rebuilt before every popup from the document's
// selection; the canvas that shows it runs its commands.
#include <wx/menu.h>

class MapDocument;

class MapPopupMenu : public wxMenu {
public:
    explicit MapPopupMenu(MapDocument* document) : document_(document) {}

    // Removes every item and builds the menu for the current selection.
    void update();

private:
    MapDocument* document_;
};
