#pragma once
// The editor's start-up after the toolkit is running: the settings, the
// client-release table, the editor's pictures, the main frame with its
// menus and recent files, the crash-recovery offer and the first map. The
// application runs it from its initialisation; tests run it in-process.
#include <string>
#include <vector>

class MainFrame;

// The map a command line names: exactly one argument ending in ".otbm" (in
// any case: "WORLD.OTBM" is a map too), as a full path; empty otherwise.
std::string commandLineMap(const std::vector<std::string>& arguments);

// Starts the editor with the program's arguments (without the program name);
// the main frame is shown when it returns. Null when the map of the command
// line went to an editor already running: this start then ends.
MainFrame* startEditor(const std::vector<std::string>& arguments);
