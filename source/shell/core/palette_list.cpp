/*
 * Orders the palette windows by last use and carries a brush choice from the front window to
 * makeCurrent_. Creating a window and offering a brush with an owner both go through
 * activatePalette, which alone inserts into the list; choosing a brush or a page creates a window
 * when the list is empty. Map changes flow the other way, through setMap to the windows, after
 * which the front window's brush is read again.
 */
#include "shell/core/palette_list.h"

#include "editing/map_document.h"
#include "model/loaded_release.h"
#include "model/settings.h"
#include "shell/core/palette_layout_text.h"
#include "shell/core/open_maps.h"

#include <algorithm>

PaletteView* PaletteList::createPalette(const std::string& paneDescription)
{
    if (getLoadedClientReleaseId() == 0 || !factory_) {
        return nullptr;
    }
    PaletteView* palette = factory_(paneDescription);
    if (!palette) {
        return nullptr;
    }
    // A palette made while a map is open shows its houses and waypoints at
    // once, not only after the next change of map.
    palette->setMap(currentMap());
    activatePalette(palette);
    makeCurrent_(palette->getSelectedBrush());
    return palette;
}

void PaletteList::restorePalettes()
{
    // Each new window goes in front of the earlier ones, so "a|b|" ends with b first and a behind
    // it.
    for (const std::string& description : splitPaletteLayout(settings().getString(SettingId::PALETTE_LAYOUT))) {
        createPalette(description);
    }
}

void PaletteList::destroyPalettes()
{
    if (destroyAll_) {
        destroyAll_();
    }
    palettes_.clear();
}

void PaletteList::activatePalette(PaletteView* palette)
{
    if (!palette) {
        return;
    }
    // Taking the window out first keeps it in the list once: activating c in [a, b, c] gives [c,
    // a, b].
    removePalette(palette);
    palettes_.insert(palettes_.begin(), palette);
}

void PaletteList::removePalette(PaletteView* palette)
{
    // Pointers are only compared, so this works for a window already being destroyed; one that is
    // not listed changes nothing.
    palettes_.erase(std::remove(palettes_.begin(), palettes_.end(), palette), palettes_.end());
}

bool PaletteList::selectBrushInPalette(Brush* brush, PaletteKind hint)
{
    // A successful createPalette has put its window in front, so getActivePalette below is not
    // null.
    if (palettes_.empty() && !createPalette()) {
        return false;
    }
    if (!getActivePalette()->selectBrush(brush, hint)) {
        return false;
    }
    makeCurrent_(brush);
    return true;
}

void PaletteList::ensurePaletteShown()
{
    const auto shown = [](const PaletteView* palette) { return palette->isPaneShown(); };
    if (palettes_.empty() || std::any_of(palettes_.begin(), palettes_.end(), shown)) {
        return;
    }
    palettes_.front()->showPane();
}

void PaletteList::selectPalettePage(PaletteKind kind)
{
    if (palettes_.empty() && !createPalette()) {
        return;
    }
    ensurePaletteShown();
    // The page must change before the brush is read, since getSelectedBrush answers for the
    // current page.
    getActivePalette()->selectPage(kind);
    makeCurrent_(getActivePalette()->getSelectedBrush());
}

void PaletteList::selectPaletteBrush()
{
    if (palettes_.empty()) {
        return;
    }
    makeCurrent_(getActivePalette()->getSelectedBrush());
    maps_.refreshViews();
}

void PaletteList::offerBrush(PaletteView* owner, Brush* brush, PaletteKind hint)
{
    // selectBrushInPalette asks the front window alone, so the owner has to get there first.
    if (owner) {
        activatePalette(owner);
    }
    selectBrushInPalette(brush, hint);
}

void PaletteList::updateBrushSize(BrushShape shape, int size)
{
    for (PaletteView* palette : palettes_) {
        palette->updateBrushSize(shape, size);
    }
}

Map* PaletteList::currentMap() const
{
    MapDocument* document = maps_.getCurrentDocument();
    return document ? &document->getMap() : nullptr;
}

void PaletteList::updatePalettes(Map* map, bool useCurrent)
{
    // A given map wins over useCurrent; a null map without useCurrent stays null.
    Map* shown = !map && useCurrent ? currentMap() : map;
    // A page refill may make a palette's brush current, which may touch the
    // list: the windows are walked as they stood.
    for (PaletteView* palette : std::vector<PaletteView*>(palettes_)) {
        palette->setMap(shown);
    }
    selectPaletteBrush();
}

void PaletteList::rebuildPalettesExcept(PaletteView* changed)
{
    Map* shown = currentMap();
    for (PaletteView* palette : std::vector<PaletteView*>(palettes_)) {
        if (palette != changed) {
            palette->setMap(shown);
        }
    }
    selectPaletteBrush();
}

void PaletteList::reloadPalettes()
{
    Map* shown = currentMap();
    for (PaletteView* palette : std::vector<PaletteView*>(palettes_)) {
        palette->reloadSettings(shown);
    }
}
