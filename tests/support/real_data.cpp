/*
 * Finds the folder of real server data and reads just enough of its maps to set tests up.
 * findRealData() gathers the item files and the sorted maps, and gives nothing unless both files
 * and a map are there. The release and item type loaders work from that result, while the header
 * and spawn name readers take a single map path and walk its node file directly. A header that
 * falls short gives none, 0, false or an empty name, depending on the function.
 */
#include "support/real_data.h"

#include "support/temp_dir.h"

#include "model/item_type_table.h"
#include "model/node_file_read_handle.h"

#include <algorithm>
#include <cstdlib>

std::filesystem::path realDataFolder()
{
    // A variable set to empty text counts as unset.
    if (const char* folder = std::getenv("OTBM_REAL_DATA"); folder && *folder) {
        return folder;
    }
    return sourceDirectory() / "../shared/realdata/860";
}

std::filesystem::path clientRealDataFolder()
{
    const char* folder = std::getenv("CLIENT_REAL_DATA");
    return folder && *folder ? std::filesystem::path(folder) : std::filesystem::path();
}

std::vector<std::filesystem::path> realDataMaps()
{
    std::vector<std::filesystem::path> maps;
    // With an error code, a missing folder gives an empty range instead of an exception.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(realDataFolder(), ignored)) {
        if (entry.is_regular_file() && entry.path().extension() == ".otbm") {
            maps.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes maps.front(), which decides the release, the
    // same on each run.
    std::sort(maps.begin(), maps.end());
    return maps;
}

std::optional<RealData> findRealData()
{
    RealData data;
    data.folder = realDataFolder();
    data.itemsOtb = data.folder / "items.otb";
    data.itemsXml = data.folder / "items.xml";
    data.maps = realDataMaps();
    if (!std::filesystem::is_regular_file(data.itemsOtb) || !std::filesystem::is_regular_file(data.itemsXml) ||
        data.maps.empty()) {
        return std::nullopt;
    }
    return data;
}

std::string noRealDataReason()
{
    return "no real data (items.otb, items.xml and a map) in " + realDataFolder().string();
}

std::optional<RealMapHeader> readRealMapHeader(const std::filesystem::path& map)
{
    DiskNodeFileReadHandle file(map.string());
    FileNode* root = file.getRootNode();
    uint8_t type = 0;
    RealMapHeader header;
    // The fields are read in their stored order, and the chain stops at the first one that fails,
    // so a half-filled header is never returned.
    if (!root || !root->getU8(type) || !root->getU32(header.otbmVersion) || !root->getU16(header.width) ||
        !root->getU16(header.height) || !root->getU32(header.itemsMajorVersion) ||
        !root->getU32(header.itemsMinorVersion)) {
        return std::nullopt;
    }
    return header;
}

int realDataReleaseId(const RealData& data)
{
    // The list must not be empty, which findRealData() ensures.
    const std::optional<RealMapHeader> header = readRealMapHeader(data.maps.front());
    return header ? static_cast<int>(header->itemsMinorVersion) : 0;
}

bool loadRealItemTypes(const RealData& data, ItemTypeTable& types, std::string& error,
                       std::vector<std::string>& warnings)
{
    types.clear();
    // The XML is read only once the OTB has loaded, because && stops at the first failure.
    return types.loadFromOtb(data.itemsOtb.string(), error, warnings) &&
           types.loadFromXml(data.itemsXml.string(), error);
}

uint16_t highestClientIdOf(const ItemTypeTable& types)
{
    uint16_t highest = 0;
    // The wide counter can pass 65535 and end the loop, where a uint16_t would wrap to 0 if the
    // table held 65536 entries.
    for (size_t id = 0; id < types.size(); ++id) {
        if (types.typeExists(static_cast<uint16_t>(id))) {
            highest = std::max(highest, types.getItemType(static_cast<uint16_t>(id)).clientId);
        }
    }
    return highest;
}

bool realMapAsksToGoOn(const std::filesystem::path& map, uint32_t loadedItemsMajorVersion)
{
    const std::optional<RealMapHeader> header = readRealMapHeader(map);
    // Only a newer major version asks: with 3 loaded, a map of 3 gives false and a map of 4 gives
    // true. An unreadable header gives false.
    return header && header->itemsMajorVersion > loadedItemsMajorVersion;
}

std::string spawnFileNameOf(const std::filesystem::path& map)
{
    // Root: type, OTBM version, width, height, items.otb major and minor.
    constexpr size_t rootBytes = 1 + 4 + 2 + 2 + 4 + 4;
    constexpr uint8_t mapDataType = 2, description = 1, spawnFile = 11, houseFile = 13;
    DiskNodeFileReadHandle file(map.string());
    FileNode* root = file.getRootNode();
    // The map data node is the root's first child, reached after passing the 17 bytes of root
    // data.
    FileNode* mapData = root && root->skip(rootBytes) ? root->getChild() : nullptr;
    uint8_t type = 0;
    if (!mapData || !mapData->getU8(type) || type != mapDataType) {
        return std::string();
    }
    std::string spawnName;
    uint8_t attribute = 0;
    std::string text;
    // Stops at the first attribute of another kind, since only these three are read as strings
    // here; a spawn name found before that is kept.
    while (mapData->getU8(attribute) && (attribute == description || attribute == spawnFile || attribute == houseFile) &&
           mapData->getString(text)) {
        if (attribute == spawnFile) {
            spawnName = text;
        }
    }
    return spawnName;
}
