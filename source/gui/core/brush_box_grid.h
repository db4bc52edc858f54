#pragma once
#include <vector>

// The grid of a brush icon box: how many buttons a row holds, how the
// brushes fill the rows and how far the box scrolls.

// Columns from the PALETTE_COL_COUNT setting: half of it plus one for large
// buttons, one more than it for small ones, at least one.
int brushBoxColumns(int columnSetting, bool largeButtons);

// The buttons of each row: full rows, then the rest.
std::vector<int> brushBoxRows(int brushCount, int columns);

// The box's height in 20-pixel scroll units: whole rows below the first.
int brushBoxScrollUnits(int brushCount, int columns);
