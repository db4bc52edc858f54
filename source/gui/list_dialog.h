#pragma once
// The modal list and text dialogs: how loaders' warnings and long texts reach
// the user. Both block until the user closes them.
#include <string>
#include <vector>

class wxWindow;

// A list of the lines, one row per line of each (a text with line breaks
// takes several rows). Nothing is shown for an empty list.
void showListDialogWithParent(wxWindow* parent, const std::string& title, const std::vector<std::string>& lines);

// A read-only text with an OK button that Escape also answers.
void showTextDialogWithParent(wxWindow* parent, const std::string& title, const std::string& text);
