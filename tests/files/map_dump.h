#pragma once
// A canonical text of everything a map holds that its files keep: every
// tile's position, map flags and house id, its items with their attributes
// and contents, creature and spawn; the towns, houses and waypoints. Two maps
// that a file round trip should leave alike give the same text.
#include <string>

class Map;

std::string dumpMap(const Map& map);
