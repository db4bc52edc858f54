// Feeds arbitrary bytes to the creature-kind readers as a whole file: once as
// a creatures.xml and once as a monster, npc or monster-list file.
#include "fuzz_input_file.h"
#include "model/creature_type_table.h"

#include <cstddef>
#include <cstdint>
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
    const FuzzInputFile input("fuzz_creatures_xml", data, size, ".xml");
    if (!input.written()) {
        return 0;
    }
    CreatureTypeTable table;
    std::string error;
    std::vector<std::string> warnings;
    table.loadFromXml(input.name(), error, warnings, true);
    table.importMonsterFile(input.name(), error, warnings);
    return 0;
}
