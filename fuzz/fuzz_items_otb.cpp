// Feeds arbitrary bytes to the items.otb reader as a whole file.
#include "fuzz_input_file.h"
#include "model/item_type_table.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader's work grows with the file; 256 KiB is thousands of nodes.
    constexpr size_t maxInput = 256 * 1024;
    if (size > maxInput) {
        return 0;
    }
    const FuzzInputFile input("fuzz_items_otb", data, size);
    if (!input.written()) {
        return 0;
    }
    ItemTypeTable table;
    std::string error;
    std::vector<std::string> warnings;
    table.loadFromOtb(input.name(), error, warnings);
    return 0;
}
