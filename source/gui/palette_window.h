#pragma once
// A palette window: a choice of pages (terrain, doodad, item, house and
// waypoint for the releases that have them, creature, RAW) from which the
// user picks the brush to paint with. Each page keeps its own brush size.
#include "shell/core/palette_view.h"

#include <wx/panel.h>

#include <vector>

class PalettePanel;
class wxBookCtrlEvent;
class wxChoicebook;

class PaletteWindow : public wxPanel, public PaletteView {
public:
    explicit PaletteWindow(wxWindow* parent);
    ~PaletteWindow() override;

    // The palette window a window lies in; none outside one.
    static PaletteWindow* owning(wxWindow* window);

    bool selectBrush(Brush* brush, PaletteKind hint) override;
    Brush* getSelectedBrush() const override;
    void selectPage(PaletteKind kind) override;
    void updateBrushSize(BrushShape shape, int size) override;
    void setMap(Map* map) override;
    void reloadSettings(Map* map) override;
    bool isPaneShown() const override;
    void showPane() override;

    PaletteKind getSelectedKind() const;
    // The current page builds what it shows; the window fits it.
    void loadCurrentPage();
    // Every page drops what it built and the current one builds again; the
    // pages showing map contents are refilled.
    void reloadAllPages();

    wxChoicebook* pageBook() const { return pageBook_; }
    // The page of that kind; none when the release has none.
    PalettePanel* page(PaletteKind kind) const;

private:
    PalettePanel* currentPage() const;
    PalettePanel* pageAt(std::size_t index) const;
    void addPages();
    // The house brush places no house until the house page chooses one
    // from the map it is handed.
    void handMapToHousePage(Map* map);
    void onPageChanging(wxBookCtrlEvent& event);
    void onPageChanged(wxBookCtrlEvent& event);

    wxChoicebook* pageBook_ = nullptr;
};
