#pragma once
// TerrainBrush: the base of ground and wall brushes, the brushes that join
// their neighbours. Besides its name and look id it keeps a list of friends,
// the brushes it joins as if they were itself.
#include "editing/named_brush.h"

#include <cstdint>
#include <vector>

class TerrainBrush : public NamedBrush {
public:
    BrushIndicatorKind indicatorKind() const override { return BrushIndicatorKind::Terrain; }
    // Stands in a friend list for every brush.
    static constexpr uint32_t everyBrush = 0xFFFFFFFF;

    // Whose border covers whose where two grounds meet.
    virtual int getZOrder() const { return 0; }

    // Whether this brush counts the brush of that id as a friend: a listed id
    // (or every brush) answers yes, inverted when the list is an enemy list.
    bool countsAsFriend(uint32_t brushId) const;

    std::vector<uint32_t> friends;
    // The friend list is read inverted: every brush not listed is a friend.
    bool hateFriends = false;
};
