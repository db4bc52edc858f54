#pragma once
// The base of every palette page and of the small tool panels shown below a
// page's contents. A page remembers the brush size it had when it was last
// left; its tool panels follow what is asked of the page.
#include "editing/brush_context.h"
#include "editing/tileset.h"

#include <wx/panel.h>
#include <wx/timer.h>

#include <vector>

class Brush;
class Map;
class PaletteWindow;

class PalettePanel : public wxPanel {
public:
    // A tool panel has the kind none.
    PalettePanel(wxWindow* parent, PaletteKind kind);

    // The page's title ("Terrain Palette" ...), a tool panel's box caption.
    wxString GetName() const override;

    // Drops what was built, so the next load builds it with the settings.
    virtual void invalidateContents();
    // Builds what the page shows now.
    virtual void loadCurrentContents();
    virtual void loadAllContents();
    virtual PaletteKind getKind() const { return kind_; }
    // Shown below the page's contents, in a box titled with its name.
    void addToolPanel(PalettePanel* tool);
    virtual void setLargeIcons(bool large);
    virtual void selectFirstBrush() {}
    virtual Brush* getSelectedBrush() const { return nullptr; }
    virtual int getBrushSize() const { return 0; }
    // True when the page offers the brush and now shows it selected.
    virtual bool selectBrush(Brush*) { return false; }
    virtual void updateBrushSize(BrushShape shape, int size);
    // The map whose contents (houses, waypoints) the page shows; none when
    // no map is open.
    virtual void setMap(Map*) {}
    // Refills what the page shows of the map's contents.
    virtual void refreshMapContents();
    // The page is entered: its palette comes to the front and the size it
    // remembered becomes the brush size.
    virtual void activate();
    // The page is left: it keeps the brush size.
    virtual void rememberBrushSize();

    int rememberedBrushSize() const { return rememberedBrushSize_; }
    const std::vector<PalettePanel*>& toolPanels() const { return toolPanels_; }

protected:
    // The palette window the page belongs to; none outside one.
    PaletteWindow* owningPalette() const;
    // After the page changed the map's houses or waypoints: a moment later
    // the other palettes show them again (a burst of changes refills them
    // once).
    void startRefreshTimer();

private:
    void onRefreshTimer(wxTimerEvent& event);

    PaletteKind kind_;
    std::vector<PalettePanel*> toolPanels_;
    int rememberedBrushSize_ = 0;
    wxTimer refreshTimer_;
};
