#pragma once
// The rows of the list dialog: one row per line of each text, so a warning of
// three lines takes three rows and a text ending in a line break also gives an
// empty last row.
#include <string>
#include <vector>

std::vector<std::string> listDialogRows(const std::vector<std::string>& lines);
