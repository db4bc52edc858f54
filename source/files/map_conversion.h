#pragma once
// Converting a map between client releases.
#include "model/map_version.h"

#include <string>

class Map;

// Gives the map another OTBM version and client release. A change of
// release rewrites the item ids of every tile, container contents included,
// by the built-in rules the two releases select. The map is marked changed
// when its version changes. False, with the reason in the error text, and
// nothing changes, only for OTBM version 3 with a release before 8.50.
bool convertMapVersion(Map& map, MapVersion target, bool showProgress, std::string& error);
