#pragma once
// The texts of the main frame's title and of the map tabs' labels.
#include <string>

class Map;

// The name followed by " - Ostrel's Map Editor", or the bare program name for
// an empty name.
std::string frameTitle(const std::string& name);

// The map's file name, followed by "*" while the map has unsaved changes.
std::string mapTabTitle(const Map& map);
