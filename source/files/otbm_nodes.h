#pragma once
// Node types and attribute ids of OTBM map files.
#include <cstddef>
#include <cstdint>

enum OtbmNodeType : uint8_t {
    OTBM_ROOT = 0,
    OTBM_MAP_DATA = 2,
    OTBM_TILE_AREA = 4,
    OTBM_TILE = 5,
    OTBM_ITEM = 6,
    OTBM_TOWNS = 12,
    OTBM_TOWN = 13,
    OTBM_HOUSETILE = 14,
    OTBM_WAYPOINTS = 15,
    OTBM_WAYPOINT = 16,
};

enum OtbmAttribute : uint8_t {
    OTBM_ATTR_DESCRIPTION = 1,
    OTBM_ATTR_TILE_FLAGS = 3,
    OTBM_ATTR_ITEM = 9,
    OTBM_ATTR_EXT_SPAWN_FILE = 11,
    OTBM_ATTR_EXT_HOUSE_FILE = 13,
};

// The longest string the 16-bit length of a string field can give.
constexpr size_t longestOtbmString = 65535;

// What each OTBM version first holds: waypoints from version 2 on; from
// version 3 on the attribute map, in place of the fields of action id,
// unique id, text and description.
constexpr uint32_t firstOtbmVersionWithWaypoints = 2;
constexpr uint32_t firstOtbmVersionWithAttributeMap = 3;
// Client releases from this id (8.20) on carry item charges in an attribute
// of their own.
constexpr uint32_t firstReleaseWithCharges = 10;

// The largest action or unique id the 16-bit fields before the attribute
// map hold, and the largest count the one-byte subtype holds.
constexpr int32_t largestOtbmPlainId = 65535;
constexpr uint16_t largestOtbmSubtypeByte = 255;

// The first description the writer puts into every map file.
constexpr const char* otbmSavedWithText = "Saved with Ostrel's Map Editor 2.1";
