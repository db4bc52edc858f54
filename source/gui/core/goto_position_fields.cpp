/*
 * Derives the dialog's limits and starting values; halving rounds down, so width 101 starts at 50.
 */
#include "gui/core/goto_position_fields.h"

#include "model/position.h"

std::array<PositionField, 3> gotoPositionFields(uint16_t mapWidth, uint16_t mapHeight)
{
    return {{
        {"X", mapWidth, mapWidth / 2},
        {"Y", mapHeight, mapHeight / 2},
        {"Z", mapMaxFloor, groundFloor},
    }};
}
