// Feeds arbitrary bytes to the creature-kind readers as a whole file: once as
// a creatures.xml and once as a monster, npc or monster-list file.
#include "model/creature_type_table.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A monster list may name this very file many times over, and each entry
    // parses it again: a small cap keeps that bounded.
    constexpr size_t maxInput = 16 * 1024;
    if (size > maxInput) {
        return 0;
    }
    static const std::string fileName =
        (std::filesystem::temp_directory_path() / ("fuzz_creatures_xml." + std::to_string(getpid()) + ".xml"))
            .string();
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    CreatureTypeTable table;
    std::string error;
    std::vector<std::string> warnings;
    table.loadFromXml(fileName, error, warnings, true);
    table.importMonsterFile(fileName, error, warnings);
    std::remove(fileName.c_str());
    return 0;
}
