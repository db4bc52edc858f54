#pragma once
// The drawing switches of one frame of a map view.
class RenderOptions {
public:
    // Built without settings, the options hold the settings' defaults.
    RenderOptions() = default;
    // The "/View" and "/Graphics" settings of a normal paint; box selecting
    // comes from the canvas.
    static RenderOptions fromSettings(bool boxSelecting);
    // The look of a screenshot: close to the game client, every floor,
    // creature and item shown, nothing else.
    static RenderOptions screenshotPreset();

    bool transparentFloors = false;
    bool transparentItems = false;
    bool ingameBox = false;
    // No selection darkening, special squares, previews, boxes or cursors.
    bool hideExtras = false;
    bool boxSelecting = false;
    bool grid = false;
    bool allFloors = true;
    bool creatures = true;
    bool spawns = true;
    bool houses = true;
    bool shade = true;
    bool specialTiles = true;
    bool items = true;
    bool highlightItems = false;
    bool blocking = false;
    bool onlyTileFlags = false;
    bool hideItemsWhenZoomed = true;
};
