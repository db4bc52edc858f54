/*
 * Carries out one command of the map's popup menu on a document. The entry point at the end
 * switches on the command's id: clipboard, item, teleport and properties commands go to the
 * document or to a helper, and every other id is taken as a request to choose a brush. The helpers
 * work from the first tile of the selection and do nothing when there is none. An item is changed
 * on a copy of its tile, which reaches the map through the document's action queue, and the views
 * are refreshed after that.
 */
#include "view/core/map_popup_commands.h"

#include "editing/action_queue.h"
#include "editing/batch_action.h"
#include "editing/brush_registry.h"
#include "editing/carpet_brush.h"
#include "editing/copy_buffer.h"
#include "editing/creature_brush.h"
#include "editing/door_brush.h"
#include "editing/ground_brush.h"
#include "editing/house_brush.h"
#include "editing/item_brushes.h"
#include "editing/map_document.h"
#include "editing/spawn_brush.h"
#include "editing/table_brush.h"
#include "editing/wall_brush.h"
#include "model/creature.h"
#include "model/creature_type_table.h"
#include "model/house.h"
#include "model/item.h"
#include "model/map.h"
#include "model/teleport.h"
#include "model/tile.h"
#include "shell/core/open_maps.h"
#include "shell/core/palette_list.h"
#include "view/core/map_popup_entries.h"

#include <functional>

namespace {

// Null when nothing is selected, so callers test it before use. The pointer is borrowed from the
// selection and must not be deleted.
Tile* firstSelectedTile(MapDocument& document)
{
    const LargeList<Tile*>& tiles = document.getSelection().getTiles();
    return tiles.empty() ? nullptr : tiles.front();
}

// The item belongs to the tile passed in: asked of a copy, this gives the copy's item and not the
// one in the map. Null when the tile has no selected item.
Item* firstSelectedItem(const Tile& tile)
{
    const std::vector<Item*> items = tile.getSelectedItems();
    return items.empty() ? nullptr : items.front();
}

// One undoable step of the kind: the first selected tile replaced by a copy
// whose first selected item the change has been made to.
void changeFirstSelectedItem(MapDocument& document, ActionKind kind, const std::function<void(Item&)>& change,
                             OpenMaps& maps)
{
    const Tile* tile = firstSelectedTile(document);
    if (!tile) {
        return;
    }
    // The item is looked up in the copy, so the tile in the map stays as it is until the action is
    // committed. This relies on the copy keeping which items are selected.
    std::unique_ptr<Tile> copy = tile->deepCopy();
    Item* item = firstSelectedItem(*copy);
    // Leaving here drops the copy before any action is created, so the history is untouched.
    if (!item) {
        return;
    }
    change(*item);
    ActionQueue& history = document.getActionQueue();
    std::unique_ptr<Action> action = history.createAction(kind);
    // The action takes over the copy, so the tile has to be in it before the batch commits it
    // below.
    action->addTile(std::move(copy));
    std::unique_ptr<BatchAction> batch = history.createBatch(kind);
    batch->addAndCommitAction(std::move(action));
    // A batch that ended up with nothing in it is not recorded, which would otherwise leave an
    // undo step without effect.
    if (!batch->empty()) {
        history.addBatch(std::move(batch), 0);
    }
    maps.refreshViews();
}

void gotoDestination(MapDocument& document, OpenMaps& maps)
{
    const Tile* tile = firstSelectedTile(document);
    // The cast of a null pointer is null, so no tile, no selected item and an item that is no
    // teleport all end in the one test below.
    const auto* teleport = dynamic_cast<const Teleport*>(tile ? firstSelectedItem(*tile) : nullptr);
    if (teleport) {
        maps.setScreenCenterPosition(teleport->getDestinationX(), teleport->getDestinationY(),
                                     teleport->getDestinationZ());
    }
}

Brush* creatureBrushOf(const Tile& tile)
{
    if (!tile.creature) {
        return nullptr;
    }
    // A creature whose name is not in the table gives no brush, the same as a tile without a
    // creature.
    const CreatureType* type = creatureTypes().find(tile.creature->name);
    return type ? type->brush : nullptr;
}

// The house brush is one shared object, pointed at the tile's house before it is returned. Both
// checks come first, so a tile without a known house leaves the brush on the house it had.
Brush* houseBrushOf(const Map& map, const Tile& tile)
{
    House* house = map.houses().getHouse(tile.houseId);
    HouseBrush* brush = brushRegistry().builtins().house;
    if (!house || !brush) {
        return nullptr;
    }
    brush->setHouse(house);
    return brush;
}

// The queries take a reference, so a missing item is caught here: a tile without a wall hands in
// null and gets a null brush back.
template <typename BrushClass>
Brush* brushOf(const Item* item, BrushClass* (*query)(const Item&))
{
    return item ? query(*item) : nullptr;
}

// A null brush means there is nothing to choose, whatever the palette says.
struct ChosenBrush {
    Brush* brush = nullptr;
    PaletteKind palette = PaletteKind::None;
};

// The brush a select command chooses from the tile; the commands for the
// tile's items need exactly one selected tile.
ChosenBrush brushOfThing(MapDocument& document, int id, const Tile& tile, bool onlyTile)
{
    // Used by the raw, doodad and door commands; ground, wall, table and carpet are asked of the
    // tile itself, selected or not.
    const Item* top = tile.getTopSelectedItem();
    // These three are answered before the single tile check. With three tiles selected, the
    // creature command uses the first tile's creature, while the raw command gets an empty choice.
    switch (id) {
    case MapPopupId::SELECT_CREATURE:
        return {creatureBrushOf(tile), PaletteKind::Creature};
    case MapPopupId::SELECT_SPAWN:
        return {brushRegistry().builtins().spawn, PaletteKind::Creature};
    case MapPopupId::SELECT_HOUSE:
        return {houseBrushOf(document.getMap(), tile), PaletteKind::House};
    default:
        break;
    }
    if (!onlyTile) {
        return {};
    }
    switch (id) {
    case MapPopupId::SELECT_RAW:
        return {brushOf(top, &rawBrushOf), PaletteKind::Raw};
    case MapPopupId::SELECT_GROUND:
        return {brushOf(tile.ground.get(), &groundBrushOf), PaletteKind::Terrain};
    case MapPopupId::SELECT_DOODAD:
        return {brushOf(top, &doodadBrushOf), PaletteKind::Doodad};
    case MapPopupId::SELECT_DOOR:
        return {brushOf(top, &doorBrushOf), PaletteKind::Terrain};
    case MapPopupId::SELECT_WALL:
        return {brushOf(tile.getWall(), &wallBrushOf), PaletteKind::Terrain};
    case MapPopupId::SELECT_TABLE:
        return {brushOf(tile.getTable(), &tableBrushOf), PaletteKind::None};
    case MapPopupId::SELECT_CARPET:
        return {brushOf(tile.getCarpet(), &carpetBrushOf), PaletteKind::None};
    default:
        return {};
    }
}

// Only the one selected tile has properties to edit.
void editSelectedTileProperties(MapDocument& document, const MapPopupTargets& targets)
{
    const Tile* tile = firstSelectedTile(document);
    if (!targets.properties || !tile || document.getSelection().size() != 1) {
        return;
    }
    // The views are refreshed only when the call reports true.
    if (editTileProperties(document, *tile, PropertiesItem::TopSelected, targets.shown, *targets.properties)) {
        targets.maps.refreshViews();
    }
}

void selectBrushOfThing(MapDocument& document, int id, PaletteList& palettes)
{
    const Tile* tile = firstSelectedTile(document);
    if (!tile) {
        return;
    }
    const ChosenBrush chosen = brushOfThing(document, id, *tile, document.getSelection().size() == 1);
    if (chosen.brush) {
        palettes.selectBrushInPalette(chosen.brush, chosen.palette);
    }
}

} // namespace

void runMapPopupCommand(MapDocument& document, int id, int floor, const Position& tile,
                        const MapPopupTargets& targets)
{
    const bool selecting = targets.editMode == SELECTION_MODE;
    switch (id) {
    case MapPopupId::CUT:
        if (selecting) {
            document.getCopyBuffer().cut(document, floor);
        }
        targets.maps.refreshViews();
        break;
    case MapPopupId::COPY:
        if (selecting) {
            document.getCopyBuffer().copy(document, floor);
        }
        break;
    case MapPopupId::PASTE:
        // Pastes at the tile passed in, not at the selection, and in any edit mode.
        pasteCopyBuffer(document, document.getCopyBuffer(), tile);
        targets.maps.refreshViews();
        break;
    case MapPopupId::DELETE_SELECTION:
        document.deleteSelection();
        targets.maps.refreshViews();
        break;
    case MapPopupId::SWITCH_DOOR:
        // The helper refreshes the views itself once the change is committed, so neither this case
        // nor the next one does.
        changeFirstSelectedItem(document, ActionKind::switchDoor, &DoorBrush::switchDoor, targets.maps);
        break;
    case MapPopupId::ROTATE_ITEM:
        changeFirstSelectedItem(document, ActionKind::rotateItem, [](Item& item) { item.rotate(); }, targets.maps);
        break;
    case MapPopupId::GOTO_DESTINATION:
        gotoDestination(document, targets.maps);
        break;
    case MapPopupId::PROPERTIES:
        editSelectedTileProperties(document, targets);
        break;
    // An id that brushOfThing does not know either comes back with a null brush and changes
    // nothing.
    default:
        selectBrushOfThing(document, id, targets.palettes);
        break;
    }
}
