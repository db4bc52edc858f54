#pragma once
// The seed corpus of the OTBM fuzz target: small sample maps of every OTBM
// version and a few damaged files.
#include <string>

bool writeOtbmCorpus(const std::string& folder);
