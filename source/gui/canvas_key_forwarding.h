#pragma once
// Keys typed in a pane beside the map views (a palette, a brush list or
// button) act as if typed in the current map view. The panes know no map
// view: the application, which does, installs the forwarder that passes such
// a key on. Until one is installed, or after it is removed, the key goes
// nowhere.
#include <functional>

class wxKeyEvent;

using CanvasKeyForwarder = std::function<void(const wxKeyEvent&)>;

// Installs the forwarder; an empty one removes it.
void setCanvasKeyForwarder(CanvasKeyForwarder forwarder);

void forwardKeyToCurrentCanvas(const wxKeyEvent& event);
