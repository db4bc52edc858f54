#include "files/save_map_with_backups.h"

#include "files/iomap_otbm.h"
#include "files/replacement_set.h"
#include "files/save_recovery_record.h"
#include "model/map.h"
#include "model/program_folders.h"
#include "model/reporter.h"
#include "model/tile.h"
#include "model/settings.h"
#include "model/path_text.h"

#include <wx/filename.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// The name of a backup kept after the save: the file's name with the date
// before its extension.
std::string datedCopyName(const std::string& file, const std::string& date)
{
    const std::filesystem::path path(file);
    return (path.parent_path() / (path.stem().string() + "." + date + path.extension().string())).string();
}

// What a failed save gives back to the map.
struct MapFileNames {
    explicit MapFileNames(const Map& map)
        : name(map.getName()), path(map.getPath()), houseFile(map.getHouseFilename()),
          spawnFile(map.getSpawnFilename()), follow(map.sideFilesFollowMapName())
    {
    }
    void restore(Map& map) const
    {
        map.setName(name);
        map.setPath(path);
        map.setHouseFilename(houseFile);
        map.setSpawnFilename(spawnFile);
        map.setSideFilesFollowMapName(follow);
    }
    std::string name;
    std::string path;
    std::string houseFile;
    std::string spawnFile;
    bool follow;
};

// One save of a map to its target.
class MapSave {
public:
    MapSave(Map& map, std::string target, const MapSaveOptions& options, const MapFileContext& context,
            std::vector<std::string>& warnings)
        : map_(map), target_(std::move(target)), options_(options), context_(context), warnings_(warnings)
    {
    }

    bool run(std::string& error);
    bool couldNotOpenTarget() const { return couldNotOpenTarget_; }

private:
    void step() const
    {
        if (options_.afterEachStep) {
            options_.afterEachStep();
        }
    }
    bool write(std::string& error);
    // Moves the written files into place under the crash-recovery record;
    // the old files' backups are then kept as dated copies or deleted.
    bool replace(std::string& error, bool keepDatedCopies);
    void recordBackups(const std::vector<std::string>& planned);
    void settleBackups(const std::vector<std::string>& backups, bool keepDatedCopies) const;

    Map& map_;
    const std::string target_;
    const MapSaveOptions& options_;
    const MapFileContext& context_;
    std::vector<std::string>& warnings_;
    StagedMapFiles files_;
    bool couldNotOpenTarget_ = false;
};

bool MapSave::run(std::string& error)
{
    const bool sameFile = !map_.getPath().empty() && isSameFile(target_, map_.getPath());
    const MapFileNames before(map_);
    if (map_.sideFilesFollowMapName()) {
        const std::string name = std::filesystem::path(target_).stem().string();
        map_.setSpawnFilename(name + "-spawn.xml");
        map_.setHouseFilename(name + "-house.xml");
        map_.setSideFilesFollowMapName(true);
    }
    // The map is known by the file it now lives in, in its tab and title.
    map_.setName(std::filesystem::path(target_).filename().string());
    map_.setPath(target_);
    if (!write(error) || !replace(error, sameFile && options_.alwaysMakeBackup)) {
        before.restore(map_);
        return false;
    }
    map_.clearChanged();
    return true;
}

bool MapSave::replace(std::string& error, bool keepDatedCopies)
{
    ReplacementSet replacement;
    for (ReplacementFile* file : {files_.spawn.get(), files_.house.get(), files_.map.get()}) {
        if (file) {
            replacement.add(*file);
        }
    }
    if (!replacement.prepare(error)) {
        return false;
    }
    recordBackups(replacement.plannedBackups());
    const bool replaced = replacement.replace(error, [this] { step(); });
    std::remove(saveRecoveryRecordPath(options_.recoveryFolder).c_str());
    step();
    if (!replaced) {
        return false;
    }
    settleBackups(replacement.backups(), keepDatedCopies);
    replacement.dropEarlierBackups();
    step();
    return true;
}

bool MapSave::write(std::string& error)
{
    IOMapOTBM io(map_.getVersion(), context_);
    const bool written = io.stageMap(map_, wxFileName(pathToWxString(target_)), options_.showProgress);
    const std::vector<std::string> writerWarnings = io.getWarnings();
    warnings_.insert(warnings_.end(), writerWarnings.begin(), writerWarnings.end());
    if (!written) {
        error = io.getError();
        couldNotOpenTarget_ = io.couldNotOpenTarget();
        return false;
    }
    files_ = io.takeStagedFiles();
    step();
    return true;
}

// The record lists the backups before the first file moves, so that a crash
// in the middle leaves every old file where a start can find it.
void MapSave::recordBackups(const std::vector<std::string>& planned)
{
    SaveRecoveryRecord record;
    std::size_t index = 0;
    if (files_.spawn) {
        record.spawnBackup = planned[index++];
    }
    if (files_.house) {
        record.houseBackup = planned[index++];
    }
    record.mapBackup = planned[index];
    std::string reason;
    if (!writeSaveRecoveryRecord(saveRecoveryRecordPath(options_.recoveryFolder), record, reason)) {
        context_.frontEnd.popupDialog("Warning",
                                      "The crash-recovery file could not be written (" + reason +
                                          "): should the editor stop during this save, restore the files ending in "
                                          "\"~\" by hand.",
                                      DIALOG_STYLE_OK);
    }
    step();
}

void MapSave::settleBackups(const std::vector<std::string>& backups, bool keepDatedCopies) const
{
    const std::time_t now = options_.clock ? options_.clock() : std::time(nullptr);
    const std::string date = backupDate(now);
    for (const std::string& backup : backups) {
        if (backup.empty()) {
            continue;
        }
        if (keepDatedCopies) {
            std::rename(backup.c_str(), datedCopyName(backup.substr(0, backup.size() - 1), date).c_str());
        } else {
            std::remove(backup.c_str());
        }
    }
}

} // namespace

MapSaveOptions mapSaveOptionsFromSettings(bool showProgress)
{
    MapSaveOptions options;
    options.alwaysMakeBackup = settings().getInteger(SettingId::ALWAYS_MAKE_BACKUP) != 0;
    options.recoveryFolder = getLocalDataDirectory();
    options.showProgress = showProgress;
    return options;
}

bool saveMapWithBackups(Map& map, const std::string& fileName, const MapSaveOptions& options, std::string& error,
                        std::vector<std::string>& warnings)
{
    return saveMapWithBackups(map, fileName, options, MapFileContext::ofProcess(), error, warnings);
}

bool saveMapWithBackups(Map& map, const std::string& fileName, const MapSaveOptions& options,
                        const MapFileContext& context, std::string& error, std::vector<std::string>& warnings)
{
    const std::string& chosen = fileName.empty() ? map.getPath() : fileName;
    bool couldNotOpenTarget = true;
    if (chosen.empty()) {
        error = "The map has no file to be saved to.";
    } else {
        MapSave save(map, absolutePath(chosen), options, context, warnings);
        if (save.run(error)) {
            return true;
        }
        couldNotOpenTarget = save.couldNotOpenTarget();
    }
    const char* const failure =
        couldNotOpenTarget ? "Could not save, unable to open target for writing." : "Could not save the map.";
    context.frontEnd.popupDialog("Error", failure + ("\n" + error), DIALOG_STYLE_OK);
    return false;
}

std::string backupDate(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%d-%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}
