/*
 * Runs a modal PropertiesWindow over the main frame for a spawn, creature or item of a tile's
 * copy, and returns true only if it ended with 1, its OK.
 */
#include "gui/properties_window_opener.h"

#include "gui/properties_window.h"

bool PropertiesWindowOpener::editSpawn(Map& map, Tile& copy, Spawn& spawn)
{
    PropertiesWindow window(mainFrame_, messages_, map, &copy, spawn);
    return window.ShowModal() == 1;
}

bool PropertiesWindowOpener::editCreature(Map& map, Tile& copy, Creature& creature)
{
    PropertiesWindow window(mainFrame_, messages_, map, &copy, creature);
    return window.ShowModal() == 1;
}

bool PropertiesWindowOpener::editItem(Map& map, Tile& copy, Item& item)
{
    PropertiesWindow window(mainFrame_, messages_, map, &copy, item);
    return window.ShowModal() == 1;
}
