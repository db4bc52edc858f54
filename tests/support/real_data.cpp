#include "support/real_data.h"

#include "support/temp_dir.h"

#include <algorithm>
#include <cstdlib>

std::filesystem::path realDataFolder()
{
    if (const char* folder = std::getenv("OTBM_REAL_DATA"); folder && *folder) {
        return folder;
    }
    return sourceDirectory() / "../shared/realdata/860";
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
