#pragma once
// The display names of the fluid kinds that a fluid or splash item's
// subtype holds.
#include <cstdint>
#include <string>

// "Unknown" for a subtype without a name.
std::string getFluidName(uint16_t subtype);
