#pragma once
// Editing the properties of what lies on a map tile: the canvas hands a
// copy of the tile to the properties window of its spawn, its creature or
// one of its items, and with OK records the copy as one undo step. The
// windows themselves are installed by the application, since the view
// comes before them.
class Creature;
class Item;
class Map;
class MapDocument;
class Spawn;
class Tile;

// The modal properties windows; each edits the object of the tile copy it
// is handed and answers true after OK.
class TilePropertiesWindows {
public:
    virtual ~TilePropertiesWindows() = default;
    virtual bool editSpawn(Map& map, Tile& copy, Spawn& spawn) = 0;
    virtual bool editCreature(Map& map, Tile& copy, Creature& creature) = 0;
    virtual bool editItem(Map& map, Tile& copy, Item& item) = 0;
};

// The windows the canvas opens; none until the application installs them.
void installTilePropertiesWindows(TilePropertiesWindows* windows);
TilePropertiesWindows* tilePropertiesWindows();

// Which item a tile offers when it has neither a shown spawn nor a shown
// creature: its top item (a double click) or its highest selected item (the
// context menu).
enum class PropertiesItem { Top, TopSelected };

// What is shown of the tile's spawns and creatures (SHOW_SPAWNS,
// SHOW_CREATURES).
struct ShownThings {
    bool spawns = true;
    bool creatures = true;
};
// As the settings say now.
ShownThings shownThingsOfSettings();

// Edits the tile's spawn when shown, else its creature when shown, else its
// item, on a deep copy; after OK the copy replaces the tile as one undo step
// of kind change properties. False when nothing was recorded (nothing to
// edit, or Cancel), and then the map and its history are as they were.
bool editTileProperties(MapDocument& document, const Tile& tile, PropertiesItem item, ShownThings shown,
                        TilePropertiesWindows& windows);
