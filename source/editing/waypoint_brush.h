#pragma once
// WaypointBrush: moves the waypoint the waypoint palette selected. The
// drawing path moves the waypoint of the brush's name; the brush itself
// changes no tile.
#include "editing/brush.h"

struct Waypoint;

class WaypointBrush : public Brush {
public:
    // Keeps the waypoint's name, the empty text for none.
    void setWaypoint(const Waypoint* waypoint);
    const std::string& getWaypointName() const { return waypointName_; }

    void draw(BaseMap&, Tile&, const DrawArguments&) override {}
    using Brush::draw;
    void erase(BaseMap&, Tile&) override {}
    bool canDrawAt(const BaseMap&, const Position&) const override { return true; }
    std::string getName() const override { return "Waypoint Brush"; }
    int getLookId() const override { return 0; }
    bool drawsWhileMoving() const override { return false; }
    bool ignoresBrushSize() const override { return true; }
    BrushStrokeKind strokeKind() const override { return BrushStrokeKind::Waypoint; }
    BrushIndicatorKind indicatorKind() const override { return BrushIndicatorKind::Waypoint; }
    // Moves the waypoint of the name, when the map holds it.
    bool addMarkerMove(Action& action, const Map& map, const Position& position) const override;

private:
    std::string waypointName_;
};
