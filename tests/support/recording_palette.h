/*
 * Stands in for a palette window through public fields that a test can set and inspect. Selecting
 * a brush works only for one on the offered list, while page, size, map and reload calls append
 * their arguments to lists in call order. Brushes and maps are held as plain pointers and not
 * owned.
 */
#pragma once
// A palette window as a test sees it: it offers the brushes it was given and
// records what it was told.
#include "shell/core/palette_view.h"

#include <utility>
#include <vector>

class RecordingPalette : public PaletteView {
public:
    explicit RecordingPalette(std::vector<Brush*> offered = {}) : offered(std::move(offered)) {}
    bool selectBrush(Brush* brush, PaletteKind) override
    {
        // Brushes are compared by address; a miss returns false and leaves the earlier selection
        // in place.
        for (Brush* candidate : offered) {
            if (candidate == brush) {
                selected = brush;
                return true;
            }
        }
        return false;
    }
    Brush* getSelectedBrush() const override { return selected; }
    void selectPage(PaletteKind kind) override { pages.push_back(kind); }
    void updateBrushSize(BrushShape shape, int size) override { sizes.emplace_back(shape, size); }
    void setMap(Map* map) override { maps.push_back(map); }
    void reloadSettings(Map* map) override { reloadedWith.push_back(map); }
    bool isPaneShown() const override { return paneShown; }
    void showPane() override { paneShown = true; }

    std::vector<Brush*> offered;
    Brush* selected = nullptr;
    std::vector<PaletteKind> pages;
    // Starts as shown, so a test sets it to false first to see whether showPane() gets called.
    bool paneShown = true;
    std::vector<std::pair<BrushShape, int>> sizes;
    std::vector<Map*> maps;
    std::vector<Map*> reloadedWith;
};
