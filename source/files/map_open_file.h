#pragma once
// Filling a Map from a map file: the one way a map document loads its map.
#include <string>

class Map;
struct MapFileContext;

// Fills the map (which holds no tiles yet) from a map file with its side
// files; the path the map already holds answers true at once. The version,
// warnings and error text of the load stay on the map.
bool openMapFile(Map& map, const std::string& path, bool showProgress);
// The same with the caller's tables, front end and settings in place of the
// process's.
bool openMapFile(Map& map, const std::string& path, bool showProgress, const MapFileContext& context);
