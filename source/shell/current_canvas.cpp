/*
 * Offers a key to the menus first and to the canvas only when they did not take it, so no key acts
 * twice.
 */
#include "shell/current_canvas.h"

#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "shell/menu_hotkey.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"

void queueOnCurrentCanvas(const wxKeyEvent& event)
{
    auto* frame = dynamic_cast<MainFrame*>(workbench().maps().windows());
    if (!frame || (frame->GetMenuBar() && runMenuHotkey(*frame->GetMenuBar(), event))) {
        return;
    }
    if (MapTab* tab = frame->currentMapTab()) {
        // QueueEvent takes ownership of the copy and handles it later, when the caller's event may
        // be gone.
        tab->getCanvas()->GetEventHandler()->QueueEvent(event.Clone());
    }
}
