#pragma once
// An IOMap that is nothing but an OTBM version, for reading and writing item
// nodes on their own: item operations only read the map version.
#include "files/iomap.h"

#include <cstdint>

class VersionOnlyMap : public IOMap {
public:
    explicit VersionOnlyMap(uint32_t otbmVersion) : IOMap(MapVersion{otbmVersion, 0}) {}
    bool loadMap(Map&, const wxFileName&, bool) override { return false; }
    bool saveMap(Map&, const wxFileName&, bool) override { return false; }
};
