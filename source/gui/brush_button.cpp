#include "gui/brush_button.h"

#include "editing/brush.h"
#include "gui/canvas_key_forwarding.h"

#include <wx/event.h>
#include <wx/string.h>

BrushButton::BrushButton(wxWindow* parent, ButtonSize size, wxWindowID id, Brush* brush)
    : DCButton(parent, id, wxDefaultPosition, TOGGLE, size, brush ? brush->getLookId() : 0), brush_(brush)
{
    if (brush) {
        SetToolTip(wxString::FromUTF8(brush->getName()));
    }
    // The button uses no key: the map view gets them all.
    Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& event) { forwardKeyToCurrentCanvas(event); });
}
