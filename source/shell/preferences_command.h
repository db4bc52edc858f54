#pragma once
// The PREFERENCES menu command: the Preferences window, run modally over the
// main frame. Every OK or Apply is taken over by the running editor at once:
// the icons are drawn again over a new background, the client-release table
// is rebuilt from the client folders, the palettes are made again with their
// new looks and the map views repainted; the user is told when a change
// waits for a restart and when a client folder cannot be used.
class MainFrame;

void bindPreferencesCommand(MainFrame& frame);
