#pragma once
// The PALETTE_LAYOUT setting: the docking manager's description of every
// shown palette pane, each followed by "|".
#include <string>
#include <vector>

// The descriptions between the bars (two adjacent bars give an empty one),
// and the text after the last bar when it is not empty.
std::vector<std::string> splitPaletteLayout(const std::string& text);

std::string joinPaletteLayout(const std::vector<std::string>& descriptions);
