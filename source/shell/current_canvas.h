#pragma once
// Keys typed in a pane beside the map views (a palette, a brush list or
// button, the minimap) act as if typed in the current map view: a copy of
// the event is queued on the current map tab's canvas; nothing while no map
// tab is current.
class wxEvent;

void queueOnCurrentCanvas(const wxEvent& event);
