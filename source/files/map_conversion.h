#pragma once
// Converting a map between client releases.
#include "model/map_version.h"

class Map;

// Gives the map another OTBM version and client release. A change of
// release rewrites the item ids of every tile by the built-in rules the two
// releases select. False, and nothing changes, only for OTBM version 3 with
// a release before 8.50. The map is not marked changed.
bool convertMapVersion(Map& map, MapVersion target, bool showProgress);
