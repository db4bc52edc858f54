// Reads one OTBM file (identifier included) into a map as a load would, side
// files left out, then writes the map that came of it into memory.
#include "files/iomap_otbm.h"
#include "fuzz_sample_data.h"
#include "model/node_file.h"

#include <wx/filename.h>

#include <cstring>

namespace {

// Inputs beyond this size add nothing but time.
constexpr size_t maximumInput = 1 << 20;

// A map file in a folder that does not exist, so no side file is ever found
// or written.
const wxFileName& nowhere()
{
    static const wxFileName fileName(wxString::FromUTF8("/nonexistent-fuzz-folder/fuzz.otbm"));
    return fileName;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5 || size > maximumInput || std::memcmp(data, "\0\0\0\0", 4) != 0) {
        return 0;
    }
    prepareSampleMapTypes();
    Map map;
    IOMapOTBM reader(MapVersion{2, 20});
    MemoryNodeFileReadHandle file(data + 4, size - 4);
    if (!reader.readMapNodes(map, file, nowhere(), false)) {
        return 0;
    }
    checkTilePositions(map);
    IOMapOTBM writer(MapVersion{reader.version.otbmVersion % 4, 20});
    MemoryNodeFileWriteHandle out;
    writer.writeMapNodes(map, out, nowhere(), false);
    return 0;
}
