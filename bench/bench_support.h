#pragma once
// What every timing program needs: a clock, a scratch folder that is
// removed again, whatever the program wrote into it, and the plain read that
// file loads are compared with, and the real data folder's item types.
#include "model/item_type_table.h"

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

// Fills the item-type table from the real data folder's items.otb and
// items.xml; false, with the reason on standard error, when they cannot be
// read.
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
