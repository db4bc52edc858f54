#pragma once
// Which keys a brush list keeps for itself; every other key goes on to the
// current map canvas, so that the map's keys work while a palette has the
// focus.
//
// Home, End, Page Up and Page Down move the list's selection; the arrow keys
// do so only while LISTBOX_EATS_ALL_EVENTS is on.
bool brushListKeepsKey(int keyCode, bool listEatsAllEvents);
