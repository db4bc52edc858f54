#pragma once
// The properties windows the map canvas opens, as the application installs
// them: each is a modal PropertiesWindow over the main frame.
#include "view/core/tile_properties.h"

class Reporter;
class wxWindow;

class PropertiesWindowOpener : public TilePropertiesWindows {
public:
    // The windows' checks show and ask through the messages.
    PropertiesWindowOpener(wxWindow* mainFrame, Reporter& messages) : mainFrame_(mainFrame), messages_(messages) {}

    bool editSpawn(Map& map, Tile& copy, Spawn& spawn) override;
    bool editCreature(Map& map, Tile& copy, Creature& creature) override;
    bool editItem(Map& map, Tile& copy, Item& item) override;

private:
    wxWindow* mainFrame_;
    Reporter& messages_;
};
