#pragma once
// Saving a map the way the editor's save commands do: the map file and its
// side files are written beside their targets first; only when all of them
// are complete on disk do the old files become "~" backups and the new ones
// take their names, while a crash-recovery record names the backups. After
// the save the backups are deleted, or kept as dated copies.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

class Map;
struct MapFileContext;

struct MapSaveOptions {
    // Keep the old files of a save over the map's own file as dated copies
    // (the setting ALWAYS_MAKE_BACKUP).
    bool alwaysMakeBackup = false;
    // The per-user data folder, ending in a separator, where the
    // crash-recovery record lies during the save.
    std::string recoveryFolder;
    // The time the dated copies are named after; the calendar's when unset.
    std::function<std::time_t()> clock;
    // Shows the writer's load bar.
    bool showProgress = false;
    // Called after each step that changes the disk, for tests that stop a
    // save between two steps.
    std::function<void()> afterEachStep;
};

// The options from the settings and the Workbench's per-user data folder.
MapSaveOptions mapSaveOptionsFromSettings(bool showProgress);

// Saves the map to the file (empty: the map's own file). On success the map
// takes the file's path and is no longer marked changed; the side-file names
// follow the file's name when the map asks for that. On failure every file
// keeps its name and bytes, the map keeps its path, its side-file names and
// its changed mark, the error is shown in a box and returned. Warnings of
// the writer (what the file cannot hold) are appended.
bool saveMapWithBackups(Map& map, const std::string& fileName, const MapSaveOptions& options, std::string& error,
                        std::vector<std::string>& warnings);
// The same with the caller's tables, front end and settings in place of the
// process's.
bool saveMapWithBackups(Map& map, const std::string& fileName, const MapSaveOptions& options,
                        const MapFileContext& context, std::string& error, std::vector<std::string>& warnings);

// The date part of a dated copy's name: year-month-day-hour-minute-second
// in local time, the month of two digits, the others without leading zeros
// (2010-08-7-9-5-3).
std::string backupDate(std::time_t time);
