#pragma once
// A count of what a map file and its side files hold, made straight from the
// bytes and the XML without the editor's reader, to check the reader against.
#include <cstddef>
#include <cstdint>
#include <string>

struct MapCensus {
    // The root node's header.
    uint32_t otbmVersion = 0;
    uint32_t itemsMajorVersion = 0;
    uint32_t itemsMinorVersion = 0;
    size_t tiles = 0;      // distinct positions of tiles and spawns
    size_t items = 0;      // compact grounds and item nodes, container contents included
    size_t tileItems = 0;  // the same without container contents
    size_t houseTiles = 0; // tiles with a house id other than 0
    size_t houses = 0;     // house ids on tiles whose house element names a town
    size_t towns = 0;      // distinct town ids
    size_t waypoints = 0;  // distinct waypoint names, case ignored
    size_t spawns = 0;     // those of the file and those of creatures outside every spawn
    size_t creatures = 0;
};

// Counts an OTBM file of version 1 or above and the two side files beside it.
// False when the node structure cannot be followed.
bool takeMapCensus(const std::string& otbmPath, const std::string& housePath,
                   const std::string& spawnPath, MapCensus& census);
