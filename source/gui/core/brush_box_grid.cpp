/*
 * Works out the brush box's layout in whole numbers. The row functions divide by the column count,
 * so it must not be 0; brushBoxColumns never returns less than 1.
 */
#include "gui/core/brush_box_grid.h"

#include <algorithm>

int brushBoxColumns(int columnSetting, bool largeButtons)
{
    // A setting of 7 gives 4 columns of large buttons or 8 of small ones.
    const int columns = largeButtons ? columnSetting / 2 + 1 : columnSetting + 1;
    return std::max(columns, 1);
}

std::vector<int> brushBoxRows(int brushCount, int columns)
{
    // 10 brushes in 4 columns give the rows 4, 4, 2.
    std::vector<int> rows(std::size_t(brushCount / columns), columns);
    if (brushCount % columns != 0) {
        rows.push_back(brushCount % columns);
    }
    return rows;
}

int brushBoxScrollUnits(int brushCount, int columns)
{
    return brushCount / columns;
}
