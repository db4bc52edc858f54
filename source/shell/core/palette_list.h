#pragma once
// The palette windows of the main frame, most recently touched first: the
// front one is the active palette, through which brushes are chosen. The
// windows belong to the frame; the list only refers to them.
#include "shell/core/palette_view.h"

#include <functional>
#include <string>
#include <vector>

class Map;
class OpenMaps;

class PaletteList {
public:
    // A brush a palette offers becomes current through makeCurrent (none
    // clears it); the views of the open maps are repainted after it.
    PaletteList(std::function<void(Brush*)> makeCurrent, OpenMaps& maps)
        : makeCurrent_(std::move(makeCurrent)), maps_(maps)
    {
    }

    // Makes a palette window with its pane, placed as the docking manager's
    // pane description says (empty: the default place); the main frame
    // installs it, with the removal of every palette window and its pane.
    using Factory = std::function<PaletteView*(const std::string& paneDescription)>;
    void setWindowMaker(Factory factory, std::function<void()> destroyAll)
    {
        factory_ = std::move(factory);
        destroyAll_ = std::move(destroyAll);
    }

    // A new palette window in front, showing the current map's contents, its
    // brush made current; none while no client data are loaded or nothing can
    // make windows.
    PaletteView* createPalette(const std::string& paneDescription = std::string());
    // One palette for every pane description of the PALETTE_LAYOUT setting;
    // the last one is the active one.
    void restorePalettes();
    // Every palette window goes, before the brushes they show do; the
    // windows' maker keeps their layout in PALETTE_LAYOUT.
    void destroyPalettes();
    // Moves the window to the front (adds it when missing).
    void activatePalette(PaletteView* palette);
    PaletteView* getActivePalette() const { return palettes_.empty() ? nullptr : palettes_.front(); }
    // A window that is being destroyed leaves the list.
    void removePalette(PaletteView* palette);
    const std::vector<PaletteView*>& palettes() const { return palettes_; }

    // The active palette (made when there is none) shows the brush; true
    // when it did and the brush became current.
    bool selectBrushInPalette(Brush* brush, PaletteKind hint);
    // When every palette's pane is hidden, the first one's is shown again.
    void ensurePaletteShown();
    // The active palette (made when there is none, its pane shown when every
    // palette pane is hidden) shows the page of that kind, and its brush
    // becomes current.
    void selectPalettePage(PaletteKind kind);
    // The active palette's brush becomes current (none clears it).
    void selectPaletteBrush();
    // A brush chosen with a button, a list row or a tool of a palette: the
    // palette comes to the front, then the brush is offered as above.
    void offerBrush(PaletteView* owner, Brush* brush, PaletteKind hint);

    // Every palette window's current page shows the shape and size.
    void updateBrushSize(BrushShape shape, int size);

    // Every palette shows the contents of the map; with none and
    // useCurrent, those of the current map tab's map (none without one).
    // Then the active palette's brush becomes current again (none clears it)
    // and the views are repainted. Every announcement of the open maps comes
    // here (the Workbench listens): what needs a refill announces it there,
    // so that one change of map costs one refill.
    void updatePalettes(Map* map, bool useCurrent);
    // After a palette changed the map's houses or waypoints: every other
    // palette shows the current map's contents again, then as above.
    void rebuildPalettesExcept(PaletteView* changed);
    // After the preferences changed: every palette takes over the palette
    // settings and the current map again.
    void reloadPalettes();

private:
    // The map of the current map tab; none when no map tab is current.
    Map* currentMap() const;

    std::function<void(Brush*)> makeCurrent_;
    OpenMaps& maps_;
    std::vector<PaletteView*> palettes_;
    Factory factory_;
    std::function<void()> destroyAll_;
};
