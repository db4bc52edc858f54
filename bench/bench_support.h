#pragma once
// What every timing program needs: a clock, a scratch folder that is
// removed again, whatever the program wrote into it, and the plain read that
// file loads are compared with.
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/tile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The physical reference of a load: the seconds it takes to read the whole
// file in blocks of a megabyte.
inline double plainReadSeconds(const std::filesystem::path& path)
{
    std::vector<char> block(1 << 20);
    const Clock::time_point start = Clock::now();
    if (std::FILE* file = std::fopen(path.string().c_str(), "rb")) {
        while (std::fread(block.data(), 1, block.size(), file) == block.size()) {
        }
        std::fclose(file);
    }
    return secondsSince(start);
}

// The folder of real server data: OTBM_REAL_DATA, else the shared 8.60 data
// beside the repository (build/bench/<program> lies three levels below the
// repository's parent).
inline std::filesystem::path realDataFolder(const char* program)
{
    if (const char* folder = std::getenv("OTBM_REAL_DATA"); folder && *folder) {
        return folder;
    }
    return std::filesystem::absolute(program).parent_path() / "../../../shared/realdata/860";
}

// The real maps of a data folder, sorted by name.
inline std::vector<std::filesystem::path> realMapsIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> maps;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.path().extension() == ".otbm") {
            maps.push_back(entry.path());
        }
    }
    std::sort(maps.begin(), maps.end());
    return maps;
}

// Loads the item types of a real data folder; false, with a line on standard
// error, when they cannot be read.
inline bool loadRealItemTypes(const std::filesystem::path& data)
{
    std::string error;
    std::vector<std::string> warnings;
    itemTypes().clear();
    if (!itemTypes().loadFromOtb((data / "items.otb").string(), error, warnings) ||
        !itemTypes().loadFromXml((data / "items.xml").string(), error)) {
        std::fprintf(stderr, "no real item types in %s: %s\n", data.string().c_str(), error.c_str());
        return false;
    }
    return true;
}

// Loads the item types of a real data folder, then each of its maps, and
// hands each on: visit(path, map, name), name being "real_" and the map's
// stem. False when something cannot be read or visit answers false.
template <typename Visit>
bool forEachRealMap(const std::filesystem::path& data, Visit visit)
{
    if (!loadRealItemTypes(data)) {
        return false;
    }
    for (const std::filesystem::path& path : realMapsIn(data)) {
        Map map;
        if (!map.openFile(path.string(), false)) {
            std::fprintf(stderr, "%s: %s\n", path.string().c_str(), map.getError().c_str());
            return false;
        }
        if (!visit(path, map, "real_" + path.stem().string())) {
            return false;
        }
    }
    return true;
}

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qiv-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path path;
};
