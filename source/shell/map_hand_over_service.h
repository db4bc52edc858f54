#pragma once
// The running editor's side of the single-instance hand-over: polls the
// channel from the event loop and opens each map handed over once no modal
// box, load bar or render lock is active (never inside a progress yield).
#include <string>

// The hand-over step of start-up. True when the map went to an editor that
// is already running: this start must end without a window.
bool handOverOrServe(const std::string& mapFile);

// Stops serving (program exit).
void stopMapHandOverService();
