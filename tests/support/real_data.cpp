#include "support/real_data.h"

#include "support/temp_dir.h"

#include "model/node_file_read_handle.h"

#include <algorithm>
#include <cstdlib>

std::filesystem::path realDataFolder()
{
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
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(realDataFolder(), ignored)) {
        if (entry.is_regular_file() && entry.path().extension() == ".otbm") {
            maps.push_back(entry.path());
        }
    }
    std::sort(maps.begin(), maps.end());
    return maps;
}

std::string spawnFileNameOf(const std::filesystem::path& map)
{
    // Root: type, OTBM version, width, height, items.otb major and minor.
    constexpr size_t rootBytes = 1 + 4 + 2 + 2 + 4 + 4;
    constexpr uint8_t mapDataType = 2, description = 1, spawnFile = 11, houseFile = 13;
    DiskNodeFileReadHandle file(map.string());
    FileNode* root = file.getRootNode();
    FileNode* mapData = root && root->skip(rootBytes) ? root->getChild() : nullptr;
    uint8_t type = 0;
    if (!mapData || !mapData->getU8(type) || type != mapDataType) {
        return std::string();
    }
    std::string spawnName;
    uint8_t attribute = 0;
    std::string text;
    while (mapData->getU8(attribute) && (attribute == description || attribute == spawnFile || attribute == houseFile) &&
           mapData->getString(text)) {
        if (attribute == spawnFile) {
            spawnName = text;
        }
    }
    return spawnName;
}
