/*
 * Builds the entries of the map's popup menu from the selected tiles. mapPopupEntries begins with
 * the clipboard commands and stops there unless exactly one tile is selected. For one tile, the
 * helpers append to a shared EntryList, so the order of the calls is the order of the menu.
 * Clipboard commands that cannot be used stay in the list as disabled, while item and brush
 * commands that do not apply are left out.
 */
#include "view/core/map_popup_entries.h"

#include "editing/brush.h"
#include "editing/carpet_brush.h"
#include "editing/ground_brush.h"
#include "editing/item_brushes.h"
#include "editing/table_brush.h"
#include "editing/wall_brush.h"
#include "model/item.h"
#include "model/teleport.h"
#include "model/tile.h"

namespace {

// Takes null as not visible, so the result of a brush lookup can be passed straight in.
bool isVisible(const Brush* brush)
{
    return brush && brush->isVisible();
}

// The cast gives null for a null item and for one that is no teleport. A destination of 0, 0, 0
// counts as unset; a single coordinate other than 0 is enough.
bool hasDestination(const Item* item)
{
    const auto* teleport = dynamic_cast<const Teleport*>(item);
    return teleport && (teleport->getDestinationX() != 0 || teleport->getDestinationY() != 0 ||
                        teleport->getDestinationZ() != 0);
}

bool hasVisibleWallBrush(const Tile& tile)
{
    const Item* wall = tile.getWall();
    return wall && isVisible(wallBrushOf(*wall));
}

class EntryList {
public:
    void add(int id, const char* label, const char* help, bool enabled = true)
    {
        entries_.push_back({id, label, help, enabled});
    }
    void addIf(bool present, int id, const char* label, const char* help)
    {
        if (present) {
            add(id, label, help);
        }
    }
    // The empty braces take the defaults of MapPopupEntry, so the id is 0, which is what
    // isSeparator tests.
    void addSeparator() { entries_.push_back({}); }
    size_t size() const { return entries_.size(); }
    // Moves the entries out, so it has to be the last use of the list.
    std::vector<MapPopupEntry> take() { return std::move(entries_); }

private:
    std::vector<MapPopupEntry> entries_;
};

// Rotate, Goto Destination and Open or Close door for the one selected item,
// followed by a separator when any of them is there.
void addItemCommands(EntryList& entries, const Item* item)
{
    if (!item) {
        return;
    }
    // The size before the commands shows afterwards whether one was added. Without this test an
    // item with no commands would leave two separators in a row.
    const size_t before = entries.size();
    entries.addIf(item->isRotatable(), MapPopupId::ROTATE_ITEM, "&Rotate item", "Rotate this item");
    entries.addIf(hasDestination(item), MapPopupId::GOTO_DESTINATION, "&Goto Destination",
                  "Goto the destination of this teleport");
    // Both labels share one id, so the handler of SWITCH_DOOR has to look at the door itself to
    // know which way to switch it.
    if (item->isBrushDoor()) {
        if (item->isOpenDoor()) {
            entries.add(MapPopupId::SWITCH_DOOR, "&Close door", "Close this door");
        } else {
            entries.add(MapPopupId::SWITCH_DOOR, "&Open door", "Open this door");
        }
    }
    if (entries.size() != before) {
        entries.addSeparator();
    }
}

// The item may be null, when none or several are selected, so each test on it checks that first.
// The other brushes are looked up from the tile.
void addBrushCommands(EntryList& entries, const Tile& tile, const Item* item)
{
    const Item* table = tile.getTable();
    const Item* carpet = tile.getCarpet();
    entries.addIf(tile.creature != nullptr, MapPopupId::SELECT_CREATURE, "Select Creature",
                  "Uses the current creature as a creature brush");
    entries.addIf(tile.spawn != nullptr, MapPopupId::SELECT_SPAWN, "Select Spawn", "Select the spawn brush");
    entries.add(MapPopupId::SELECT_RAW, "Select RAW", "Uses the top item as a RAW brush");
    entries.addIf(hasVisibleWallBrush(tile), MapPopupId::SELECT_WALL, "Select Wallbrush",
                  "Uses the current item as a wallbrush");
    entries.addIf(carpet && isVisible(carpetBrushOf(*carpet)),
                  MapPopupId::SELECT_CARPET, "Select Carpetbrush", "Uses the current item as a carpetbrush");
    entries.addIf(table && isVisible(tableBrushOf(*table)), MapPopupId::SELECT_TABLE,
                  "Select Tablebrush", "Uses the current item as a tablebrush");
    entries.addIf(item && isVisible(doodadBrushOf(*item)), MapPopupId::SELECT_DOODAD, "Select Doodadbrush",
                  "Use this doodad brush");
    // A door brush only has to exist here; the wall, carpet, table, doodad and ground brushes must
    // also be visible.
    entries.addIf(item && item->isBrushDoor() && doorBrushOf(*item), MapPopupId::SELECT_DOOR, "Select Doorbrush",
                  "Use this door brush");
    entries.addIf(tile.ground && isVisible(groundBrushOf(*tile.ground)),
                  MapPopupId::SELECT_GROUND, "Select Groundbrush", "Uses the current item as a groundbrush");
    entries.addIf(tile.houseId != 0, MapPopupId::SELECT_HOUSE, "Select House", "Draw with the house on this tile.");
    entries.addSeparator();
    entries.add(MapPopupId::PROPERTIES, "&Properties", "Properties for the current object");
}

// Without ground, creature or selected item (only the spawn is selected):
// what can still be chosen from the tile.
void addBareTileCommands(EntryList& entries, const Tile& tile)
{
    entries.add(MapPopupId::SELECT_RAW, "Select RAW", "Uses the top item as a RAW brush");
    entries.addIf(hasVisibleWallBrush(tile), MapPopupId::SELECT_WALL, "Select Wallbrush",
                  "Uses the current item as a wallbrush");
    entries.addIf(tile.houseId != 0, MapPopupId::SELECT_HOUSE, "Select House", "Draw with the house on this tile.");
}

} // namespace

Item* onlySelectedItem(const Tile& tile)
{
    const std::vector<Item*> selected = tile.getSelectedItems();
    return selected.size() == 1 ? selected.front() : nullptr;
}

std::vector<MapPopupEntry> mapPopupEntries(const LargeList<Tile*>& selectedTiles, bool copyBufferHasTiles)
{
    const bool anySelected = !selectedTiles.empty();
    EntryList entries;
    entries.add(MapPopupId::CUT, "&Cut\tCTRL+X", "Cut out all selected items", anySelected);
    entries.add(MapPopupId::COPY, "&Copy\tCTRL+C", "Copy all selected items", anySelected);
    entries.add(MapPopupId::PASTE, "&Paste\tCTRL+V", "Paste items in the copybuffer here", copyBufferHasTiles);
    entries.add(MapPopupId::DELETE_SELECTION, "&Delete\tDEL", "Removes all seleceted items", anySelected);
    // An empty selection and one of several tiles both end here, which also makes the call of
    // front() below valid.
    if (selectedTiles.size() != 1) {
        return entries.take();
    }
    const Tile& tile = *selectedTiles.front();
    const Item* item = onlySelectedItem(tile);
    // Serves only to choose between the two menus. As the ground stands in for a missing selected
    // item, a tile with ground gets the brush commands.
    const Item* top = tile.getTopSelectedItem();
    if (!top) {
        top = tile.ground.get();
    }
    entries.addSeparator();
    addItemCommands(entries, item);
    if (item || tile.creature || top) {
        addBrushCommands(entries, tile, item);
    } else {
        addBareTileCommands(entries, tile);
    }
    return entries.take();
}
