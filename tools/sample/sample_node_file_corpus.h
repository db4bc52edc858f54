#pragma once
// The seed corpus of the node-file fuzz target: small trees written by the
// node-file writer (nested, escaped, with a large node) and hand-made faults
// (bad identifier, cut short, a stray byte, no end markers).
#include <string>

bool writeNodeFileCorpus(const std::string& folder);
