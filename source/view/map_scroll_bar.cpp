/*
 * Hands the keys, wheel turns and focus that reach a scroll bar to the canvas it was built with.
 */
#include "view/map_scroll_bar.h"

#include "view/map_canvas.h"

MapScrollBar::MapScrollBar(wxWindow* parent, wxWindowID id, long orientation, MapCanvas* canvas)
    : wxScrollBar(parent, id, wxDefaultPosition, wxDefaultSize, orientation, wxDefaultValidator, "scrollBar"),
      canvas_(canvas)
{
    Bind(wxEVT_KEY_DOWN, &MapScrollBar::passOn, this);
    Bind(wxEVT_KEY_UP, &MapScrollBar::passOn, this);
    Bind(wxEVT_CHAR, &MapScrollBar::passOn, this);
    Bind(wxEVT_MOUSEWHEEL, &MapScrollBar::passOn, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { canvas_->SetFocus(); });
}

void MapScrollBar::passOn(wxEvent& event)
{
    // The queue deletes the event it is given, and this one ends with the handler, so a clone goes
    // in.
    canvas_->GetEventHandler()->QueueEvent(event.Clone());
}
