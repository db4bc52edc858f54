#pragma once
// The creature page without windows: which tilesets its choice lists (every
// tileset with creatures, and always the generated "NPCs" and "Others"), the
// creatures of the tileset shown in list order, which of the two toggles
// ("Place Creature" or "Place Spawn") is on, and the brush the page offers
// with what choosing it stores. Exactly one toggle is on after every
// operation; an empty list leaves only the spawn brush.
#include "gui/core/item_properties_form.h"

#include <string>
#include <vector>

class Brush;
class BrushState;
class MaterialCatalog;
class SettingsStore;
class SpawnBrush;
class TilesetGroup;

// Seconds until a placed creature respawns; the spawn size field takes
// spawnSizeRange (the properties window's, the same radius).
constexpr SpinRange SPAWN_TIME_RANGE{0, 3600};

struct CreatureTilesetEntry {
    std::string name;
    // The tileset's creature group; valid until the catalog changes.
    TilesetGroup* group;
};

struct CreatureRow {
    std::string name;
    Brush* brush;
};

struct CreatureToggles {
    bool creatureEnabled = false;
    bool creatureOn = false;
    bool spawnOn = true;
    bool operator==(const CreatureToggles&) const = default;
};

// What the two spin fields hold when the page's brush is asked for.
struct SpawnFields {
    int spawnTime;
    int spawnSize;
};

class CreaturePaletteState {
public:
    // The generated tilesets are made anew (so that every creature type is
    // in one), the choice lists the tilesets in the catalog's name order,
    // and the first is shown.
    void refill(MaterialCatalog& catalog);
    // The list shows the creatures of the entry; nothing but the creature
    // toggle going off while there are no entries.
    void selectTileset(int index);
    // A row the user picked; nothing for a row the list does not have.
    void selectRow(int row);
    // "Place Creature" while the list has rows, else "Place Spawn".
    void updateToggles();
    // "Place Spawn" chosen: the list and the tileset stay as they are.
    void chooseSpawn();
    // Shows the brush when the page offers it: a creature brush of some
    // entry (the one shown is tried first) or the spawn brush. False, with
    // nothing changed, for any other brush.
    bool selectBrush(Brush* brush);
    // The creature of the selected row with the field's spawn time made the
    // brush state's, or the spawn brush with both fields stored as the
    // settings of new spawns; none when the row is no creature brush.
    Brush* selectedBrush(const SpawnFields& fields, BrushState& brushState, SettingsStore& store,
                         SpawnBrush* spawnBrush) const;

    const std::vector<CreatureTilesetEntry>& entries() const { return entries_; }
    // -1 while there are no entries.
    int shownTileset() const { return shownTileset_; }
    const std::vector<CreatureRow>& rows() const { return rows_; }
    // -1 while the list is empty.
    int selectedRow() const { return selectedRow_; }
    const CreatureToggles& toggles() const { return toggles_; }

private:
    // The first row whose name equals the name without regard to case,
    // else the first row.
    void selectCreatureByName(const std::string& name);
    int entryHolding(const Brush* brush) const;

    std::vector<CreatureTilesetEntry> entries_;
    int shownTileset_ = -1;
    std::vector<CreatureRow> rows_;
    int selectedRow_ = -1;
    CreatureToggles toggles_;
};

// The group's creatures in list order: by name without regard to ASCII
// case, names equal so by their bytes.
std::vector<CreatureRow> creatureRows(const TilesetGroup& group);
