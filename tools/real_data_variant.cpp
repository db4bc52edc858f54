/*
 * Fills a folder with two maps and a set of item files whose version differs from the one the maps
 * were built with. The maps need item types in the global table, so these are first written to a
 * scratch folder and loaded from there. Once the maps are saved, the table is emptied, the scratch
 * folder removed, and the folder's own items.otb and items.xml are written last.
 */
#include "real_data_variant.h"

#include "files/iomap_otbm.h"
#include "model/item_type_table.h"
#include "model/loaded_release.h"
#include "model/map.h"
#include "model/tile.h"
#include "sample/sample_dat.h"
#include "sample/sample_items.h"
#include "sample/sample_map.h"

#include <wx/filename.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr int variantReleaseId = 12; // 8.40
// The maps are made with the release's own items.otb version; the folder
// keeps an older one.
constexpr uint32_t mapItemsMajorVersion = 3;
constexpr uint32_t folderItemsMajorVersion = 2;

struct VariantMap {
    const char* file;
    const char* spawnFile;
    const char* houseFile;
    uint32_t otbmVersion;
    int originX;
    uint32_t seed;
};

const VariantMap variantMaps[] = {
    {"harbour.otbm", "monsters.xml", "homes.xml", 2, 100, 7},
    {"second map.otbm", "second spawns.xml", "second houses.xml", 1, 140, 11},
};

bool loadMapItemTypes(const fs::path& scratch, std::string& error)
{
    std::vector<std::string> warnings;
    // Starts from an empty table, so no types from an earlier load mix with these. The || chain
    // stops at the first failure, and items.xml is read only after items.otb has loaded.
    itemTypes().clear();
    if (!writeSampleItems(scratch.string(), variantReleaseId, mapItemsMajorVersion) ||
        !itemTypes().loadFromOtb((scratch / "items.otb").string(), error, warnings) ||
        !itemTypes().loadFromXml((scratch / "items.xml").string(), error)) {
        error = "could not load the sample items of release 8.40: " + error;
        return false;
    }
    setLoadedClientReleaseId(variantReleaseId);
    return true;
}

bool writeVariantMap(const fs::path& folder, const VariantMap& variant, std::string& error)
{
    SampleMapOptions options;
    options.items = sampleClientMapItems();
    options.otbmVersion = variant.otbmVersion;
    options.originX = variant.originX;
    options.seed = variant.seed;
    Map map;
    buildSampleMap(map, options);
    // The side files get names that do not follow from the map's file name.
    map.setSpawnFilename(variant.spawnFile);
    map.setHouseFilename(variant.houseFile);
    IOMapOTBM io(map.getVersion());
    if (!io.saveMap(map, wxFileName(wxString::FromUTF8((folder / variant.file).string())), false)) {
        error = "could not save " + std::string(variant.file) + ": " + io.getError();
        return false;
    }
    return true;
}

// The sample items.xml with a byte-order mark and every name in letters
// outside ASCII too.
std::string variantItemsXml()
{
    std::string text = sampleItemsXml(folderItemsMajorVersion);
    const std::string name = " name=\"";
    // The search text is 7 characters long, so the insertion lands just inside the opening quote.
    // Going on from at + 1 cannot loop forever, because the inserted text does not contain the
    // search text.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        text.insert(at + name.size(), "gr\xc3\xbcne \xc3\x84pfel \xe2\x80\x93 ");
    }
    return "\xef\xbb\xbf" + text;
}

bool writeFolderItems(const fs::path& folder, std::string& error)
{
    // Real files reach client ids far beyond the sample catalogue; one
    // ground of theirs that the maps do not use.
    const uint16_t farClientId = static_cast<uint16_t>(lastSampleItemId() + 1000);
    ItemsOtbBuilder items = sampleItemsOtb(variantReleaseId, folderItemsMajorVersion);
    // The server id is the client id plus the fixed offset.
    items.item(1, 0).u16(OTB_ATTR_SERVERID, farClientId + sampleServerIdOffset).u16(OTB_ATTR_CLIENTID, farClientId);
    if (!items.write((folder / "items.otb").string())) {
        error = "could not write items.otb";
        return false;
    }
    std::ofstream xml(folder / "items.xml", std::ios::binary);
    xml << variantItemsXml();
    // Closing flushes the buffer, so a write that fails only at this point still shows in the
    // check below.
    xml.close();
    if (!xml) {
        error = "could not write items.xml";
        return false;
    }
    return true;
}

} // namespace

bool writeRealDataVariant(const std::string& folderName, std::string& error)
{
    std::error_code ignored;
    const fs::path folder = fs::absolute(folderName, ignored);
    const fs::path scratch = folder / ".map-items";
    // Creates the target folder too, as the parent of the scratch folder.
    fs::create_directories(scratch, ignored);
    bool written = loadMapItemTypes(scratch, error);
    for (const VariantMap& variant : variantMaps) {
        // After a failure the remaining maps are skipped, which keeps the first error text.
        written = written && writeVariantMap(folder, variant, error);
    }
    // Runs after a failure as well, so the global table and release id never stay set for the
    // caller.
    itemTypes().clear();
    setLoadedClientReleaseId(0);
    fs::remove_all(scratch, ignored);
    return written && writeFolderItems(folder, error);
}
