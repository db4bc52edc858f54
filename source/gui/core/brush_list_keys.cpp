/*
 * Decides with one switch over the toolkit's key codes; the setting matters to the arrow keys
 * alone, and an unlisted key is passed on.
 */
#include "gui/core/brush_list_keys.h"

#include <wx/defs.h>

bool brushListKeepsKey(int keyCode, bool listEatsAllEvents)
{
    switch (keyCode) {
    case WXK_HOME:
    case WXK_END:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
        return true;
    case WXK_UP:
    case WXK_DOWN:
    case WXK_LEFT:
    case WXK_RIGHT:
        return listEatsAllEvents;
    default:
        return false;
    }
}
