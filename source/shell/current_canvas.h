#pragma once
// Keys typed in a pane beside the map views (a palette, a brush list or
// button, the minimap) act as if typed in the current map view: a hotkey of
// the menus runs its item, any other key is queued as a copy on the current
// map tab's canvas (nothing while no map tab is current).
class wxKeyEvent;

void queueOnCurrentCanvas(const wxKeyEvent& event);
