/*
 * Decides friendship by list lookup: an empty list means no friends, or with hateFriends all.
 */
#include "editing/terrain_brush.h"

#include <algorithm>

bool TerrainBrush::countsAsFriend(uint32_t brushId) const
{
    const bool listed = std::any_of(friends.begin(), friends.end(),
                                    [brushId](uint32_t entry) { return entry == brushId || entry == everyBrush; });
    return listed != hateFriends;
}
