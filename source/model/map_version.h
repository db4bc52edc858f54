#pragma once
// The two halves of a map's version: the OTBM format version of the file and
// the client release the map is made for.
#include <cstdint>

struct MapVersion {
    uint32_t otbmVersion = 0;
    uint32_t clientReleaseId = 0;

    friend bool operator==(const MapVersion&, const MapVersion&) = default;
};
