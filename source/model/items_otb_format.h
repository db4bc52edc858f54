#pragma once
// The numbers of the items.otb format: the attributes of an item node and
// the bits of its flag word.
#include <cstddef>
#include <cstdint>

// The root's version attribute and the length of its block: u32 major, u32
// minor (the client release id), u32 build and the version text.
constexpr uint8_t OTB_ROOT_ATTR_VERSION = 1;
constexpr uint16_t OTB_VERSION_BLOCK_LENGTH = 140;
constexpr std::size_t OTB_VERSION_TEXT_LENGTH = 128;

enum ItemsOtbAttribute : uint8_t {
    OTB_ATTR_SERVERID = 16,
    OTB_ATTR_CLIENTID = 17,
    OTB_ATTR_NAME = 18,
    OTB_ATTR_DESCR = 19,
    OTB_ATTR_SPEED = 20,
    OTB_ATTR_MAXITEMS = 22,
    OTB_ATTR_WEIGHT = 23,
    OTB_ATTR_ROTATETO = 30,
    OTB_ATTR_LIGHT2 = 42,
    OTB_ATTR_TOPORDER = 43,
    OTB_ATTR_WRITEABLE3 = 44,
};

// The flag bits of an item node.
enum ItemsOtbFlag : uint32_t {
    OTB_FLAG_UNPASSABLE = 1u << 0,
    OTB_FLAG_BLOCK_MISSILES = 1u << 1,
    OTB_FLAG_BLOCK_PATHFINDER = 1u << 2,
    OTB_FLAG_PICKUPABLE = 1u << 5,
    OTB_FLAG_MOVEABLE = 1u << 6,
    OTB_FLAG_STACKABLE = 1u << 7,
    OTB_FLAG_ALWAYS_ON_TOP = 1u << 13,
    OTB_FLAG_READABLE = 1u << 14,
    OTB_FLAG_ROTATABLE = 1u << 15,
    OTB_FLAG_HANGABLE = 1u << 16,
    OTB_FLAG_VERTICAL = 1u << 17,
    OTB_FLAG_HORIZONTAL = 1u << 18,
    OTB_FLAG_ALLOW_DIST_READ = 1u << 20,
    OTB_FLAG_CLIENT_CHARGES = 1u << 22,
};
