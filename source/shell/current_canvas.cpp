#include "shell/current_canvas.h"

#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"

void queueOnCurrentCanvas(const wxEvent& event)
{
    auto* frame = dynamic_cast<MainFrame*>(workbench().windows());
    auto* tab = frame ? dynamic_cast<MapTab*>(frame->tabbook()->getCurrentTab()) : nullptr;
    if (tab) {
        tab->getCanvas()->GetEventHandler()->QueueEvent(event.Clone());
    }
}
