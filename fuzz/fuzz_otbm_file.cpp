// Reads one OTBM file from disk into a map, as a load does, side files left
// out: unlike the reader of the memory target, the disk reader refills its
// cache as it goes, and the inputs run to several times its size.
#include "files/iomap_otbm.h"
#include "fuzz_sample_data.h"
#include "model/node_file.h"

#include <wx/filename.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t maximumInput = 4 << 20;
    if (size > maximumInput) {
        return 0;
    }
    prepareSampleMapTypes();
    // Alone in its folder, so that no side file is ever found beside it.
    const FuzzInputFile input = FuzzInputFile::inFolder("fuzz_otbm_file", "map.otbm", data, size);
    if (!input.written()) {
        return 0;
    }
    Map map;
    IOMapOTBM reader(MapVersion{2, sampleFuzzRelease});
    DiskNodeFileReadHandle file(input.name());
    if (file.isOk() && reader.readMapNodes(map, file, wxFileName(wxString::FromUTF8(input.name())), false)) {
        checkTilePositions(map);
    }
    return 0;
}
