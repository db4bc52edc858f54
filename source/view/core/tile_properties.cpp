/*
 * Lets a window edit a deep copy of a tile and turns the copy into an undo step after OK, so the
 * tile handed in is never written to here. The installed windows are held by a plain pointer that
 * is not deleted here: who installs them keeps them alive while they are in use.
 */
#include "view/core/tile_properties.h"

#include "editing/action.h"
#include "editing/action_queue.h"
#include "editing/map_document.h"
#include "model/settings.h"
#include "model/tile.h"

#include <memory>

namespace {

TilePropertiesWindows* installedWindows = nullptr;

bool editCopy(Map& map, Tile& copy, PropertiesItem item, ShownThings shown, TilePropertiesWindows& windows)
{
    if (copy.spawn && shown.spawns) {
        return windows.editSpawn(map, copy, *copy.spawn);
    }
    if (copy.creature && shown.creatures) {
        return windows.editCreature(map, copy, *copy.creature);
    }
    Item* edited = item == PropertiesItem::Top ? copy.getTopItem() : copy.getTopSelectedItem();
    // A tile without a matching item opens no window and answers false, just as Cancel does.
    return edited && windows.editItem(map, copy, *edited);
}

} // namespace

void installTilePropertiesWindows(TilePropertiesWindows* windows)
{
    installedWindows = windows;
}

TilePropertiesWindows* tilePropertiesWindows()
{
    return installedWindows;
}

ShownThings shownThingsOfSettings()
{
    return {settings().getBoolean(SettingId::SHOW_SPAWNS), settings().getBoolean(SettingId::SHOW_CREATURES)};
}

bool editTileProperties(MapDocument& document, const Tile& tile, PropertiesItem item, ShownThings shown,
                        TilePropertiesWindows& windows)
{
    std::unique_ptr<Tile> copy = tile.deepCopy();
    if (!editCopy(document.getMap(), *copy, item, shown, windows)) {
        return false;
    }
    // Made only after OK, so Cancel leaves no empty action behind.
    std::unique_ptr<Action> action = document.getActionQueue().createAction(ActionKind::changeProperties);
    action->addTile(std::move(copy));
    document.addAction(std::move(action), 0);
    return true;
}
