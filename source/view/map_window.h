#pragma once
// The panel of a map view: the OpenGL canvas, a horizontal and a vertical
// scroll bar whose positions are the view's scroll position in map pixels,
// and the mode button in the corner that switches between selecting and
// drawing.
#include <wx/panel.h>

class MapCanvas;
class MapScrollBar;
class wxButton;
class wxScrollEvent;

constexpr int MAP_HORIZONTAL_SCROLLBAR_ID = 7000;
constexpr int MAP_VERTICAL_SCROLLBAR_ID = 7001;
constexpr int MAP_MODE_BUTTON_ID = 7002;
constexpr int MAP_WINDOW_ID = 7077;

class MapWindow : public wxPanel {
public:
    explicit MapWindow(wxWindow* parent);

    MapCanvas* getCanvas() const { return canvas_; }

    // Centres a map of that many pixels in the view, with thumbs as large as
    // the canvas's share of it; nothing for a width or height of 0.
    void fitScrollbars(int mapWidthPixels, int mapHeightPixels);
    void scrollBy(int dx, int dy);
    // Moves the view to (x, y) in map pixels, its top-left corner or, when
    // centred, its centre.
    void scrollTo(int x, int y, bool centred);
    // Centres tile (x, y) of floor z and shows that floor; nothing for 0:0:0.
    void setScreenCenterPosition(int x, int y, int z);
    wxPoint getScrollPosition() const;

protected:
    wxButton* modeButton() const { return modeButton_; }

private:
    void onSize(wxSizeEvent& event);
    void onScroll(wxScrollEvent& event);

    MapCanvas* canvas_;
    MapScrollBar* horizontal_;
    MapScrollBar* vertical_;
    wxButton* modeButton_;
};
