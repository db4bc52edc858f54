#pragma once
// A docking pane placed as a stored pane description says (the docking
// manager's own text form); a pane left floating where no display is now is
// docked instead, so that it cannot come back out of sight.
#include <string>

#include <wx/aui/framemanager.h>

// The pane of base with what the description holds (nothing for an empty one).
wxAuiPaneInfo paneFromDescription(wxAuiManager& manager, const std::string& description, wxAuiPaneInfo base);
