#pragma once
// The text of the statistics report: a line per figure, the percentages and
// means only where their divisor is not 0.
#include <string>

class Map;
struct MapStatistics;

std::string formatMapStatisticsReport(const Map& map, const MapStatistics& statistics);
