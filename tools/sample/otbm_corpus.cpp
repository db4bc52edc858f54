#include "sample/otbm_corpus.h"

#include "files/iomap_otbm.h"
#include "model/map.h"
#include "model/tile.h"
#include "sample/sample_map.h"
#include "shell/core/workbench.h"

#include <wx/filename.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return static_cast<bool>(file);
}

} // namespace

bool writeOtbmCorpus(const std::string& folder)
{
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        return false;
    }
    installSampleMapItemTypes();
    workbench().loadedClientReleaseId = 20;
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
        const std::string bytes = readBytes(path);
        if (!writeBytes(base / ("cut-v" + std::to_string(version) + ".otbm"), bytes.substr(0, bytes.size() / 2))) {
            return false;
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(base)) {
        if (entry.path().extension() == ".xml") {
            std::filesystem::remove(entry.path(), failed);
        }
    }
    return true;
}
