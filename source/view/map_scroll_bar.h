#pragma once
// A scroll bar of a map window. Keys and the wheel go on to the map canvas
// as if they were its own, and so does the focus.
#include <wx/scrolbar.h>

class MapCanvas;

class MapScrollBar : public wxScrollBar {
public:
    MapScrollBar(wxWindow* parent, wxWindowID id, long orientation, MapCanvas* canvas);

private:
    void passOn(wxEvent& event);

    MapCanvas* canvas_;
};
