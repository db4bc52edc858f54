#pragma once
// The seed corpus of the Tibia.dat fuzz target: a sample file of each record
// layout, a few cut short and one with unknown option bytes.
#include <string>

bool writeDatCorpus(const std::string& folder);
