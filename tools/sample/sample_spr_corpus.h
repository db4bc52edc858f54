#pragma once
// The seed corpus of the Tibia.spr fuzz target: sample files, some cut
// short, some with addresses and sizes past the end, and malformed runs.
#include <string>

bool writeSprCorpus(const std::string& folder);
