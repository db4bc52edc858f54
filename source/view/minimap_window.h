#pragma once
// The minimap pane: the surroundings of the current map view at one pixel a
// tile on its floor; a click centres the view there. The map views ask it to
// repaint after every change through a short one-shot timer, so a burst of
// scrolling repaints it once.
#include "view/core/minimap_area.h"
#include "view/core/minimap_picture.h"

#include <wx/panel.h>
#include <wx/timer.h>

#include <optional>

class wxKeyEvent;

// What the pane follows: the current map tab's view, told by the editor.
class MinimapViewSource {
public:
    virtual ~MinimapViewSource() = default;
    // None while the current tab is not a map tab.
    virtual std::optional<MinimapView> currentView() const = 0;
    // Centres the current map view on the tile of the floor and repaints the
    // views.
    virtual void centreViewOn(int x, int y, int floor) = 0;
    // Keys typed in the pane go to the current map canvas.
    virtual void passKeyToCanvas(const wxKeyEvent& event) = 0;
};

class MinimapWindow : public wxPanel {
public:
    // The source outlives the pane.
    MinimapWindow(wxWindow* parent, MinimapViewSource& source);

    // (Re)starts the one-shot timer of MINIMAP_UPDATE_DELAY milliseconds.
    void delayedUpdate();
    // The tiles the last paint showed.
    const MinimapArea& shownArea() const { return area_; }

private:
    void onPaint(wxPaintEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);

    MinimapViewSource& source_;
    wxTimer timer_;
    // The tiles the last paint showed; clicks count from its start.
    MinimapArea area_;
};
