#pragma once
// The "Map Statistics" window: the report as read-only text, with an
// "Export as XML" button that stays disabled and an OK button.
#include <string>

class wxWindow;

void showMapStatisticsDialog(wxWindow* parent, const std::string& report);
