#pragma once
// The folder of real server data that the readers are checked against: it
// holds items.otb, items.xml and any number of *.otbm maps with their side
// files. OTBM_REAL_DATA names another such folder; without it the shared
// 8.60 data is used. Tests load the folder only through this helper, which
// assumes nothing of it beyond what such a folder must give: the maps may be
// of any release and items.otb older than they are; their side files are
// named by the maps themselves.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ItemTypeTable;

std::filesystem::path realDataFolder();

// The *.otbm maps of the folder, sorted by name.
std::vector<std::filesystem::path> realDataMaps();

// The spawn file name that a map's own header gives (read from the file's
// map data node, without the editor's reader); empty when it names none.
std::string spawnFileNameOf(const std::filesystem::path& map);

// The folder of a real client's Tibia.dat (and Tibia.spr where one is
// present) that CLIENT_REAL_DATA names; empty when it names none.
std::filesystem::path clientRealDataFolder();

// A folder that holds real data: its item files and at least one map.
struct RealData {
    std::filesystem::path folder;
    std::filesystem::path itemsOtb;
    std::filesystem::path itemsXml;
    std::vector<std::filesystem::path> maps;
};

// The real folder, or none when it lacks items.otb, items.xml or a map; a
// test then skips with noRealDataReason().
std::optional<RealData> findRealData();
std::string noRealDataReason();

// What a map's root node says, read without the editor's reader.
struct RealMapHeader {
    uint32_t otbmVersion = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t itemsMajorVersion = 0;
    // The client release the map was made for.
    uint32_t itemsMinorVersion = 0;
};
std::optional<RealMapHeader> readRealMapHeader(const std::filesystem::path& map);

// The client release of the folder's first map, for a client to set up
// beside it; 0 when its header cannot be read.
int realDataReleaseId(const RealData& data);

// Loads the folder's items.otb and items.xml into the table (emptied
// first); false with the error text.
bool loadRealItemTypes(const RealData& data, ItemTypeTable& types, std::string& error,
                       std::vector<std::string>& warnings);

// The highest client id of the table's item types: a sample client whose
// Tibia.dat reaches it covers every item of the real data.
uint16_t highestClientIdOf(const ItemTypeTable& types);

// Whether loading (or importing) the map asks whether to go on with it: it
// was made with an items.otb of a newer major version than the one loaded.
// A user who keeps such a folder answers Yes.
bool realMapAsksToGoOn(const std::filesystem::path& map, uint32_t loadedItemsMajorVersion);
