// Feeds arbitrary bytes to the items.xml reader as a whole file, over a table
// whose low ids have types, so that entries and their properties are applied.
#include "model/item_type_table.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t maxInput = 64 * 1024;
    constexpr uint16_t typedIds = 3000;
    if (size > maxInput) {
        return 0;
    }
    static const std::string fileName =
        (std::filesystem::temp_directory_path() / ("fuzz_items_xml." + std::to_string(getpid()) + ".xml")).string();
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    ItemTypeTable table;
    for (uint16_t id = 1; id < typedIds; ++id) {
        table.grow(id) = std::make_unique<ItemType>();
    }
    std::string error;
    table.loadFromXml(fileName, error);
    std::remove(fileName.c_str());
    return 0;
}
