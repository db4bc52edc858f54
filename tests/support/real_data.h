#pragma once
// The folder of real server data that the readers are checked against: it
// holds items.otb, items.xml and any number of *.otbm maps with their side
// files. OTBM_REAL_DATA names another such folder; without it the shared
// 8.60 data is used.
#include <filesystem>
#include <string>
#include <vector>

std::filesystem::path realDataFolder();

// The *.otbm maps of the folder, sorted by name.
std::vector<std::filesystem::path> realDataMaps();

// The spawn file name that a map's own header gives (read from the file's
// map data node, without the editor's reader); empty when it names none.
std::string spawnFileNameOf(const std::filesystem::path& map);

// The folder of a real client's Tibia.dat (and Tibia.spr where one is
// present) that CLIENT_REAL_DATA names; empty when it names none.
std::filesystem::path clientRealDataFolder();
