#pragma once
// The seed corpus of the OTBM fuzz target: small sample maps of every OTBM
// version and a few damaged files.
#include <string>

bool writeOtbmCorpus(const std::string& folder);

// The seed corpus of the target that reads OTBM files from disk: sample maps
// of every version beyond 256 KB, so the reads cross many cache refills, one
// cut short, and a tile with a nest of containers across refills.
bool writeOtbmFileCorpus(const std::string& folder);
