// Feeds arbitrary bytes to the items.otb reader as a whole file.
#include "model/item_type_table.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader's work grows with the file; 256 KiB is thousands of nodes.
    constexpr size_t maxInput = 256 * 1024;
    if (size > maxInput) {
        return 0;
    }
    static const std::string fileName =
        (std::filesystem::temp_directory_path() / ("fuzz_items_otb." + std::to_string(getpid()))).string();
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    ItemTypeTable table;
    std::string error;
    std::vector<std::string> warnings;
    table.loadFromOtb(fileName, error, warnings);
    std::remove(fileName.c_str());
    return 0;
}
