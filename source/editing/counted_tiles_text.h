#pragma once
// The status text of an operation on tiles: "<verb> 2 tiles (3 items)", the
// plural only for more than one.
#include <cstdint>
#include <string>

std::string countedTilesText(const std::string& verb, uint64_t tiles, uint64_t items);
