// Feeds arbitrary bytes to the materials loader as the only file of its
// extensions folder, over the sample client's item types with release 8.60
// loaded: the header (name, author, description, the client versions) and,
// for an extension meant for the release, its definitions.
#include "editing/material_catalog.h"
#include "fuzz_sample_data.h"
#include "model/item_type_table.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t maxInput = 64 * 1024;
    if (size > maxInput) {
        return 0;
    }
    const char* const target = "fuzz_extension";
    const FuzzInputFile input = FuzzInputFile::inFolder(target, "extension.xml", data, size);
    if (!input.written()) {
        return 0;
    }
    std::string error;
    std::vector<std::string> warnings;
    setLoadedClientReleaseId(sampleFuzzRelease);
    itemTypes().clear();
    itemTypes().loadFromOtb(sampleItemsFile(target), error, warnings);
    loadMaterialExtensions(FuzzInputFile::processFolder(target).string(), error, warnings);
    finishMaterials();
    unloadMaterials();
    return 0;
}
