/*
 * Paints a bevelled square with a sprite in it and turns a left press into a wxWidgets button
 * event. The press, setPressed and setSprite only change fields and ask for a repaint; onPaint
 * works out the look from those fields. The sprite pointers come from the workbench's store or the
 * caller and are never deleted here.
 */
#include "gui/dc_button.h"

#include "files/sprite.h"
#include "files/sprite_store.h"
#include "gui/wx_drawing_context.h"
#include "model/loaded_release.h"
#include "model/settings.h"
#include "shell/core/workbench.h"

#include <wx/dcbuffer.h>
#include <wx/tglbtn.h>

namespace {

// The editor's picture of the selection shadow.
constexpr int SELECTION_SHADOW_SPRITE = -1000;

const wxColour BEVEL_WHITE(255, 255, 255);
const wxColour BEVEL_LIGHT(212, 208, 200);
const wxColour BEVEL_MID(128, 128, 128);
const wxColour BEVEL_DARK(64, 64, 64);

void line(wxDC& dc, const wxColour& colour, int x1, int y1, int x2, int y2)
{
    dc.SetPen(wxPen(colour));
    dc.DrawLine(x1, y1, x2, y2);
}

} // namespace

DCButton::DCButton(wxWindow* parent, wxWindowID id, const wxPoint& position, Kind kind, ButtonSize size, int spriteId)
    : wxPanel(parent, id, position, wxSize(size == LARGE ? 36 : 20, size == LARGE ? 36 : 20),
              wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      kind_(kind), size_(size)
{
    // wxAutoBufferedPaintDC requires this style, which leaves the background to the paint handler.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(pixels(), pixels()));
    Bind(wxEVT_PAINT, &DCButton::onPaint, this);
    Bind(wxEVT_LEFT_DOWN, &DCButton::onLeftDown, this);
    setSprite(spriteId);
}

void DCButton::setSprite(int spriteId)
{
    // Zero is caught here and never reaches the store.
    sprite_ = spriteId == 0 ? nullptr : workbench().spriteStore().getSprite(spriteId);
    Refresh();
}

void DCButton::setPressed(bool pressed)
{
    pressed_ = pressed;
    updateSelectionOverlay();
}

void DCButton::setOverlay(Sprite* overlay)
{
    overlay_ = overlay;
    Refresh();
}

void DCButton::updateSelectionOverlay()
{
    const bool shadow = pressed_ && settings().getBoolean(SettingId::USE_GUI_SELECTION_SHADOW);
    setOverlay(shadow ? workbench().spriteStore().getSprite(SELECTION_SHADOW_SPRITE) : nullptr);
}

void DCButton::onPaint(wxPaintEvent&)
{
    // Created before the early returns, because a paint handler must make a paint DC even when it
    // draws nothing.
    wxAutoBufferedPaintDC dc(this);
    if (getLoadedClientReleaseId() == 0) {
        return;
    }
    const int s = pixels();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(0, 0, s, s);
    // Sunken swaps the bevel's light and dark colours, so the light seems to come from the other
    // side.
    const bool sunken = kind_ == TOGGLE && pressed_;
    const wxColour& white = sunken ? BEVEL_DARK : BEVEL_WHITE;
    const wxColour& light = sunken ? BEVEL_MID : BEVEL_LIGHT;
    const wxColour& mid = sunken ? BEVEL_LIGHT : BEVEL_MID;
    const wxColour& dark = sunken ? BEVEL_WHITE : BEVEL_DARK;
    // DrawLine leaves out its end point. At 36 pixels the outer frame lies on 0 and 35 and the
    // inner one on 1 and 34; the last line runs to 36 to fill the corner pixel.
    line(dc, white, 0, 0, s - 1, 0);
    line(dc, white, 0, 1, 0, s - 1);
    line(dc, light, 1, 1, s - 2, 1);
    line(dc, light, 1, 2, 1, s - 2);
    line(dc, mid, s - 2, 1, s - 2, s - 2);
    line(dc, mid, 1, s - 2, s - 1, s - 2);
    line(dc, dark, s - 1, 0, s - 1, s - 1);
    line(dc, dark, 0, s - 1, s, s - 1);
    if (!sprite_) {
        return;
    }
    WxDrawingContext context(dc);
    const int iconSize = size_ == LARGE ? SPRITE_SIZE_32x32 : SPRITE_SIZE_16x16;
    // The two-pixel bevel on each side leaves exactly the icon: 36 - 4 = 32, or 20 - 4 = 16.
    sprite_->drawTo(context, iconSize, 2, 2);
    // A push button never shows an overlay, even one given to setOverlay.
    if (overlay_ && sunken) {
        overlay_->drawTo(context, iconSize, 2, 2);
    }
}

void DCButton::onLeftDown(wxMouseEvent&)
{
    wxCommandEvent click(kind_ == TOGGLE ? wxEVT_TOGGLEBUTTON : wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    if (kind_ == TOGGLE) {
        // Flipped before the event goes out, so a handler calling isPressed() gets the new state.
        // The event itself carries no state.
        pressed_ = !pressed_;
        updateSelectionOverlay();
    }
    SetFocus();
    ProcessWindowEvent(click);
}
