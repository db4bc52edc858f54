#pragma once
// The properties windows the map canvas opens, as the application installs
// them: each is a modal PropertiesWindow over the main frame.
#include "view/core/tile_properties.h"

class wxWindow;

class PropertiesWindowOpener : public TilePropertiesWindows {
public:
    explicit PropertiesWindowOpener(wxWindow* mainFrame) : mainFrame_(mainFrame) {}

    bool editSpawn(Map& map, Tile& copy, Spawn& spawn) override;
    bool editCreature(Map& map, Tile& copy, Creature& creature) override;
    bool editItem(Map& map, Tile& copy, Item& item) override;

private:
    wxWindow* mainFrame_;
};
