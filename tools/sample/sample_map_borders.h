#pragma once
// The borders that the sample client's own materials put between its
// grounds, laid on a map of its items as the editor's borderize does, so a
// map written for a user looks as painting would leave it.
#include <string>

class Map;

// Loads the sample materials (written into the scratch folder for the while)
// for the item types in use, borderizes every tile, aligns its walls,
// counters and carpets, and unloads them again.
// False with the error text when the materials do not load.
bool borderizeWithSampleMaterials(Map& map, const std::string& scratchFolder, std::string& error);
