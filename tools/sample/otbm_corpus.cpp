#include "model/loaded_release.h"
#include "sample/otbm_corpus.h"

#include "files/iomap_otbm.h"
#include "model/map.h"
#include "model/tile.h"
#include "sample/sample_file.h"
#include "sample/sample_map.h"

#include <wx/filename.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<uint8_t> readBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

bool writeOtbmCorpus(const std::string& folder)
{
    installSampleMapItemTypes();
    setLoadedClientReleaseId(20);
    const std::filesystem::path base(folder);
    for (uint32_t version = 0; version <= 3; ++version) {
        SampleMapOptions options;
        options.otbmVersion = version;
        options.width = 10;
        options.height = 8;
        options.seed = version + 1;
        options.everything = version == 3;
        Map map;
        buildSampleMap(map, options);
        const std::filesystem::path path = base / ("sample-v" + std::to_string(version) + ".otbm");
        IOMapOTBM io(MapVersion{version, 20});
        if (!io.saveMap(map, wxFileName(wxString::FromUTF8(path.string())), false)) {
            return false;
        }
        // A damaged form of the same file: cut short in the middle of a node.
        const std::vector<uint8_t> bytes = readBytes(path);
        const std::vector<uint8_t> firstHalf(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
        if (!writeSampleFile(base / ("cut-v" + std::to_string(version) + ".otbm"), firstHalf)) {
            return false;
        }
    }
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(base)) {
        if (entry.path().extension() == ".xml") {
            std::filesystem::remove(entry.path(), failed);
        }
    }
    return true;
}
