/*
 * Paints one brush as icon and name; a brush whose look has no sprite gets its name alone.
 */
#include "gui/brush_row.h"

#include "editing/brush.h"
#include "files/sprite.h"
#include "files/sprite_store.h"
#include "gui/wx_drawing_context.h"
#include "shell/core/workbench.h"

#include <wx/dc.h>

void drawBrushRow(wxDC& dc, const wxRect& rect, const Brush& brush, bool selected)
{
    if (Sprite* sprite = workbench().spriteStore().getSprite(brush.getLookId())) {
        WxDrawingContext context(dc);
        sprite->drawTo(context, SPRITE_SIZE_32x32, rect.GetX(), rect.GetY());
    }
    // Set for every row, since a colour left from the row before would otherwise carry over.
    dc.SetTextForeground(selected ? wxColour(255, 255, 255) : wxColour(0, 0, 0));
    dc.DrawText(wxString::FromUTF8(brush.getName()), rect.GetX() + 40, rect.GetY() + 6);
}
