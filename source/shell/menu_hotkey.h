#pragma once
// A key typed in a window that hands its keys on (a palette, a brush button
// or list, the minimap) never reaches the toolkit's menu accelerators, so the
// menus' hotkeys are looked up here: the enabled menu item whose hotkey is
// that key and those modifiers runs as a click on it does.
class wxKeyEvent;
class wxMenuBar;

// Whether an item of the menu bar took the key.
bool runMenuHotkey(wxMenuBar& bar, const wxKeyEvent& key);
