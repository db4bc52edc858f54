/*
 * Only the floating position is tested against the displays, and values the description leaves out
 * keep those of base.
 */
#include "shell/pane_description.h"

#include <wx/display.h>

wxAuiPaneInfo paneFromDescription(wxAuiManager& manager, const std::string& description, wxAuiPaneInfo base)
{
    if (!description.empty()) {
        manager.LoadPaneInfo(wxString::FromUTF8(description), base);
        if (base.IsFloating() && wxDisplay::GetFromPoint(base.floating_pos) == wxNOT_FOUND) {
            base.Dock();
        }
    }
    return base;
}
