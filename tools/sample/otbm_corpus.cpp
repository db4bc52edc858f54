/*
 * Builds sample maps, saves them through IOMapOTBM and makes damaged files by reading a saved one
 * back and keeping only its front part. Both corpus functions first install the sample item types
 * and set the loaded release to 20, which is global state that stays after the call. The nested
 * bags are put together byte by byte instead of being saved from a map.
 */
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

// Deletes by extension alone, directly in the folder and not below it, so the folder should hold
// no other XML files that matter. A file that cannot be removed is passed over without an error.
void removeSideFiles(const std::filesystem::path& base)
{
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(base)) {
        if (entry.path().extension() == ".xml") {
            std::filesystem::remove(entry.path(), failed);
        }
    }
}

// Node bytes of an OTBM file of version 2 for items.otb 3.20: one tile at
// (1, 1, 7) of a map of 256 x 256 holding that many bags, each in the last.
std::vector<uint8_t> nestedBagsMap(size_t bags)
{
    std::vector<uint8_t> bytes = {0, 0, 0, 0, 0xFE, 0, 2, 0, 0, 0, 0, 1, 0, 1, 3, 0, 0, 0, 20, 0, 0, 0,
                                  0xFE, 2, 0xFE, 4, 0, 0, 0, 0, 7, 0xFE, 5, 1, 1};
    for (size_t i = 0; i < bags; ++i) {
        // No end byte follows a bag, so the next start byte opens its node inside this one. The id
        // goes in lowest byte first and without escaping, so neither of its bytes may equal a
        // marker byte.
        bytes.insert(bytes.end(), {0xFE, 6, static_cast<uint8_t>(SampleMapItem::bag & 0xFF),
                                   static_cast<uint8_t>(SampleMapItem::bag >> 8)});
    }
    // Four nodes are open before the first bag and each bag opens one more, so 80000 bags need
    // 80004 end bytes.
    bytes.insert(bytes.end(), bags + 4, 0xFF);
    return bytes;
}

} // namespace

bool writeOtbmCorpus(const std::string& folder)
{
    installSampleMapItemTypes();
    setLoadedClientReleaseId(20);
    const std::filesystem::path base(folder);
    // Version and seed change together, so seeds 1 to 4 go with versions 0 to 3 and each run asks
    // for the same maps.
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
        // The division rounds down: a file of 1001 bytes keeps its first 500.
        const std::vector<uint8_t> firstHalf(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
        if (!writeSampleFile(base / ("cut-v" + std::to_string(version) + ".otbm"), firstHalf)) {
            return false;
        }
    }
    removeSideFiles(base);
    return true;
}

bool writeOtbmFileCorpus(const std::string& folder)
{
    installSampleMapItemTypes();
    setLoadedClientReleaseId(20);
    const std::filesystem::path base(folder);
    for (uint32_t version = 0; version <= 3; ++version) {
        SampleMapOptions options = largeSampleMapOptions(30000);
        options.otbmVersion = version;
        options.seed = version + 1;
        Map map;
        buildSampleMap(map, options);
        const std::filesystem::path path = base / ("large-v" + std::to_string(version) + ".otbm");
        IOMapOTBM io(MapVersion{version, 20});
        if (!io.saveMap(map, wxFileName(wxString::FromUTF8(path.string())), false)) {
            return false;
        }
        if (version == 2) {
            const std::vector<uint8_t> bytes = readBytes(path);
            // Keeps two thirds, rounded down: 300001 bytes become 200000.
            const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() * 2 / 3));
            if (!writeSampleFile(base / "cut-large-v2.otbm", cut)) {
                return false;
            }
        }
    }
    // Has to wait until the last map is saved, and is not reached when a save fails.
    removeSideFiles(base);
    return writeSampleFile(base / "nested-bags.otbm", nestedBagsMap(80000));
}
