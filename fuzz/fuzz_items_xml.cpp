// Feeds arbitrary bytes to the items.xml reader as a whole file, over a table
// whose low ids have types, so that entries and their properties are applied.
#include "fuzz_input_file.h"
#include "model/item_type_table.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t maxInput = 64 * 1024;
    constexpr uint16_t typedIds = 3000;
    if (size > maxInput) {
        return 0;
    }
    const FuzzInputFile input("fuzz_items_xml", data, size, ".xml");
    if (!input.written()) {
        return 0;
    }
    ItemTypeTable table;
    for (uint16_t id = 1; id < typedIds; ++id) {
        table.grow(id) = std::make_unique<ItemType>();
    }
    std::string error;
    table.loadFromXml(input.name(), error);
    return 0;
}
