#pragma once
// A folder of server data laid out as real ones may be, made of the sample
// client's items, and unlike the shared real folder in every way such a
// folder may differ: two maps of client release 8.40 instead of one of 8.60,
// an items.otb of an older major version than the maps were made with (so
// opening them asks whether to go on), side files that the maps name
// otherwise than "<map>-spawn.xml" and "<map>-house.xml", and an items.xml
// that starts with a byte-order mark and names its items in letters outside
// ASCII. The real-data tests run on it a second time.
#include <string>

// Writes the folder (created when missing); false with the error text.
bool writeRealDataVariant(const std::string& folder, std::string& error);
