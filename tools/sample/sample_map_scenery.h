#pragma once
// The scenery of the sample map a user opens: a lake with its beach, a dirt
// road, a stone shop with a counter and a wooden house with a carpet (walls
// with doors and windows), a rock formation, trees and plants, laid over the
// map's grass near its middle. Walls, counters and carpets are put down as
// one piece each; the border and alignment pass of the sample materials
// turns them into the pieces their neighbours call for.
class Map;
struct SampleMapOptions;

void laySampleScenery(Map& map, const SampleMapOptions& options);
