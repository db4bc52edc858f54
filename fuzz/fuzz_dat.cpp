// Feeds arbitrary bytes to the Tibia.dat reader as a whole file.
#include "files/dat_reader.h"
#include "files/sprite_store.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Work grows with the input; a megabyte covers every layout many times.
    constexpr size_t maxInput = 1 << 20;
    if (size > maxInput) {
        return 0;
    }
    SpriteStore store;
    std::string error;
    std::vector<std::string> warnings;
    DatReader(store, error, warnings).readBytes(data, size);
    return 0;
}
