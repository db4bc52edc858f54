#pragma once
// The built-in item rules that carry a map's server item ids from one client
// release to another: an old id and the one to three ids that replace it.
#include <cstdint>
#include <map>
#include <vector>

using ConversionTable = std::map<uint16_t, std::vector<uint16_t>>;

// No rules: releases whose ids the older release reads as they are.
ConversionTable makeEmptyConversionTable();
// From the releases up to 8.00, which use single items where the later
// releases use two or three.
ConversionTable makeConversionTable800To810();
// From maps saved for "8.54 (bad)", which number a run of ids differently.
ConversionTable makeConversionTable854BadTo854();
