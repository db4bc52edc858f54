/*
 * Fills the drawing switches of a frame in one of two ways: from the stored settings for a normal
 * paint, or from fixed values for a screenshot. Both start from the member defaults and return a
 * separate copy, so a later change of a setting does not reach options already built.
 */
#include "view/core/render_options.h"

#include "model/settings.h"

namespace {

// The settings are read as integers, and every value but 0 counts as on.
bool isOn(SettingId id)
{
    return settings().getInteger(id) != 0;
}

} // namespace

RenderOptions RenderOptions::fromSettings(bool boxSelecting)
{
    RenderOptions options;
    options.transparentFloors = isOn(SettingId::TRANSPARENT_FLOORS);
    options.transparentItems = isOn(SettingId::TRANSPARENT_ITEMS);
    options.ingameBox = isOn(SettingId::SHOW_INGAME_BOX);
    // Stored the other way round: the setting says show, the option says hide.
    options.hideExtras = !isOn(SettingId::SHOW_EXTRA);
    options.boxSelecting = boxSelecting;
    options.grid = isOn(SettingId::SHOW_GRID);
    options.allFloors = isOn(SettingId::SHOW_ALL_FLOORS);
    options.creatures = isOn(SettingId::SHOW_CREATURES);
    options.spawns = isOn(SettingId::SHOW_SPAWNS);
    options.houses = isOn(SettingId::SHOW_HOUSES);
    options.shade = isOn(SettingId::SHOW_SHADE);
    options.specialTiles = isOn(SettingId::SHOW_SPECIAL_TILES);
    options.items = isOn(SettingId::SHOW_ITEMS);
    options.highlightItems = isOn(SettingId::HIGHLIGHT_ITEMS);
    options.blocking = isOn(SettingId::SHOW_BLOCKING);
    options.onlyTileFlags = isOn(SettingId::SHOW_ONLY_TILEFLAGS);
    options.hideItemsWhenZoomed = isOn(SettingId::HIDE_ITEMS_WHEN_ZOOMED);
    return options;
}

RenderOptions RenderOptions::screenshotPreset()
{
    // Switches not assigned below keep their defaults, so the grid, the in-game box and both
    // transparencies stay off whatever the user has set.
    RenderOptions options;
    options.hideExtras = true;
    options.allFloors = true;
    options.creatures = true;
    options.items = true;
    options.spawns = false;
    options.houses = false;
    options.shade = false;
    options.specialTiles = false;
    options.hideItemsWhenZoomed = false;
    return options;
}
