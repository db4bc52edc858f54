/*
 * Keeps the state of the creature page: the listed tilesets, the rows of the one shown, the
 * selected row and the two toggles. Filling runs downwards: refill rebuilds the entries and
 * selects the first, selectTileset rebuilds the rows, and updateToggles derives the toggles from
 * whether there are rows. selectedBrush then reads that state and writes the field values to the
 * brush state or the settings. Entries and rows hold plain pointers to groups and brushes, so
 * refill has to run again once the catalog has changed.
 */
#include "gui/core/creature_palette_rows.h"

#include "editing/creature_brush.h"
#include "editing/material_catalog.h"
#include "editing/spawn_brush.h"
#include "model/settings.h"
#include "model/text_helpers.h"
#include "shell/core/brush_state.h"

#include <algorithm>

namespace {

// The generated tilesets are listed even while they hold no creature, so
// that the page always has a tileset to show.
bool alwaysListed(const std::string& tilesetName)
{
    return tilesetName == "NPCs" || tilesetName == "Others";
}

TilesetGroup* creatureGroupOf(Tileset& tileset)
{
    for (const auto& group : tileset.groups) {
        if (group->kind == PaletteKind::Creature) {
            return group.get();
        }
    }
    // An always listed tileset is asked for its group even when the loop found none; others give
    // null, which refill passes over.
    return alwaysListed(tileset.name) ? &tileset.getGroup(PaletteKind::Creature) : nullptr;
}

bool listsBefore(const CreatureRow& a, const CreatureRow& b)
{
    const std::string lowerA = toLowerCopy(a.name);
    const std::string lowerB = toLowerCopy(b.name);
    // Names that differ only in case are ordered by their bytes, so "Rat" comes before "rat" and
    // the order does not depend on the group's.
    return lowerA != lowerB ? lowerA < lowerB : a.name < b.name;
}

} // namespace

std::vector<CreatureRow> creatureRows(const TilesetGroup& group)
{
    std::vector<CreatureRow> rows;
    for (Brush* brush : group.brushes) {
        rows.push_back({brush->getName(), brush});
    }
    // Creatures with identical names keep the order they have in the group.
    std::stable_sort(rows.begin(), rows.end(), listsBefore);
    return rows;
}

void CreaturePaletteState::refill(MaterialCatalog& catalog)
{
    // The old entries go first, because making the generated tilesets anew can leave their group
    // pointers invalid.
    entries_.clear();
    catalog.createCreatureTilesets();
    for (const auto& [name, tileset] : catalog.tilesets()) {
        TilesetGroup* group = creatureGroupOf(*tileset);
        if (group && (!group->brushes.empty() || alwaysListed(name))) {
            entries_.push_back({name, group});
        }
    }
    selectTileset(0);
}

void CreaturePaletteState::selectTileset(int index)
{
    rows_.clear();
    selectedRow_ = -1;
    if (entries_.empty()) {
        shownTileset_ = -1;
        // The same toggles updateToggles sets for an empty list.
        toggles_.creatureEnabled = false;
        toggles_.creatureOn = false;
        toggles_.spawnOn = true;
        return;
    }
    // With 3 entries, index 7 shows entry 2 and -1 shows entry 0. The clamp needs at least one
    // entry, which the return above ensures; otherwise its upper bound would lie below its lower
    // one.
    shownTileset_ = std::clamp(index, 0, int(entries_.size()) - 1);
    rows_ = creatureRows(*entries_[std::size_t(shownTileset_)].group);
    selectedRow_ = rows_.empty() ? -1 : 0;
    updateToggles();
}

void CreaturePaletteState::selectRow(int row)
{
    if (row >= 0 && row < int(rows_.size())) {
        selectedRow_ = row;
    }
    // Runs even for a row that was refused, so after chooseSpawn any call turns "Place Creature"
    // on again if the list has rows.
    updateToggles();
}

void CreaturePaletteState::updateToggles()
{
    const bool hasRows = !rows_.empty();
    // In field order: creatureEnabled, creatureOn, spawnOn. Deriving all three from one value
    // keeps exactly one toggle on.
    toggles_ = {hasRows, hasRows, !hasRows};
}

void CreaturePaletteState::chooseSpawn()
{
    // creatureEnabled is left alone, so the user can switch back to placing creatures.
    toggles_.creatureOn = false;
    toggles_.spawnOn = true;
}

int CreaturePaletteState::entryHolding(const Brush* brush) const
{
    const auto holds = [brush](const CreatureTilesetEntry& entry) {
        return std::find(entry.group->brushes.begin(), entry.group->brushes.end(), brush) != entry.group->brushes.end();
    };
    // Tried first so that a creature held by several tilesets does not make the page jump to
    // another one.
    if (shownTileset_ >= 0 && holds(entries_[std::size_t(shownTileset_)])) {
        return shownTileset_;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (holds(entries_[i])) {
            return int(i);
        }
    }
    return -1;
}

bool CreaturePaletteState::selectBrush(Brush* brush)
{
    if (dynamic_cast<SpawnBrush*>(brush)) {
        chooseSpawn();
        return true;
    }
    if (!dynamic_cast<CreatureBrush*>(brush)) {
        return false;
    }
    const int entry = entryHolding(brush);
    // Decided before anything is changed, which is what lets a false result leave the page as it
    // was.
    if (entry < 0) {
        return false;
    }
    if (entry != shownTileset_) {
        selectTileset(entry);
    }
    // Needed even after selectTileset, which has selected row 0 and not the wanted creature.
    selectCreatureByName(brush->getName());
    return true;
}

void CreaturePaletteState::selectCreatureByName(const std::string& name)
{
    if (!rows_.empty()) {
        const std::string wanted = toLowerCopy(name);
        const auto found = std::find_if(rows_.begin(), rows_.end(),
                                        [&](const CreatureRow& row) { return toLowerCopy(row.name) == wanted; });
        // Falls back to row 0, so a list with rows does not end up without a selection.
        selectedRow_ = found == rows_.end() ? 0 : int(found - rows_.begin());
    }
    updateToggles();
}

Brush* CreaturePaletteState::selectedBrush(const SpawnFields& fields, BrushState& brushState, SettingsStore& store,
                                           SpawnBrush* spawnBrush) const
{
    if (toggles_.creatureOn) {
        Brush* brush = selectedRow_ >= 0 ? rows_[std::size_t(selectedRow_)].brush : nullptr;
        // The cast of a null pointer gives null, so a missing selection and a row with another
        // kind of brush end the same way.
        if (!dynamic_cast<CreatureBrush*>(brush)) {
            return nullptr;
        }
        // Written only once the brush is known to be a creature; a refused row leaves the brush
        // state alone. The spawn size plays no part here.
        brushState.setSpawnTime(fields.spawnTime);
        return brush;
    }
    if (toggles_.spawnOn) {
        // A setting read back as text or a fraction keeps what it holds.
        store.setInteger(SettingId::CURRENT_SPAWN_RADIUS, fields.spawnSize);
        store.setInteger(SettingId::DEFAULT_SPAWNTIME, fields.spawnTime);
        return spawnBrush;
    }
    return nullptr;
}
