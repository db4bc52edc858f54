// Feeds arbitrary bytes to the house or spawn file reader as the side file of
// a small sample map: the first byte chooses which (even: houses, odd:
// spawns), the rest is the file.
#include "files/iomap_otbm.h"
#include "fuzz_sample_data.h"

#include <wx/filename.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t maxInput = 64 * 1024;
    if (size < 1 || size > maxInput) {
        return 0;
    }
    prepareSampleMapTypes();
    const FuzzInputFile input = FuzzInputFile::inFolder("fuzz_side_files", "side.xml", data + 1, size - 1);
    if (!input.written()) {
        return 0;
    }
    SampleMapOptions options;
    options.width = 12;
    options.height = 10;
    Map map;
    buildSampleMap(map, options);
    // The map file itself is never read: only its folder and side-file names.
    const std::string mapFile = std::filesystem::path(input.name()).replace_filename("map.otbm").string();
    IOMapOTBM io(MapVersion{2, sampleFuzzRelease});
    if (data[0] % 2 == 0) {
        map.setHouseFilename("side.xml");
        io.loadHouses(wxFileName(wxString::FromUTF8(mapFile)), map);
    } else {
        map.setSpawnFilename("side.xml");
        io.loadSpawns(wxFileName(wxString::FromUTF8(mapFile)), map);
    }
    checkTilePositions(map);
    return 0;
}
