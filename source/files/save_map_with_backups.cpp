/*
 * Saves a map so that a failed or interrupted save leaves either the old files or the new ones to
 * go back to. saveMapWithBackups picks the target and runs one MapSave, which settles the file
 * names, asks the user about risky side files, stages the new files and swaps them in through a
 * ReplacementSet. A recovery record on disk brackets the swap: it is written before the first
 * rename, marked complete after the last, and removed once the backups are settled. When any stage
 * fails, the map gets its earlier names back and one error dialog is shown.
 */
#include "files/save_map_with_backups.h"

#include "files/dated_copy.h"
#include "files/iomap_otbm.h"
#include "files/replacement_set.h"
#include "files/save_recovery_record.h"
#include "model/map.h"
#include "model/program_folders.h"
#include "model/reporter.h"
#include "model/tile.h"
#include "model/atomic_file_writer.h"
#include "model/settings.h"
#include "model/path_text.h"

#include <wx/filename.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

namespace {

std::string folderOfPath(const std::string& path)
{
    return std::filesystem::path(path).parent_path().string();
}

// Compares the folders themselves and not their spelling, so a path through a link matches the
// real one. A folder that does not exist gives false instead of an exception.
bool sameFolder(const std::string& one, const std::string& other)
{
    std::error_code error;
    return std::filesystem::equivalent(one, other, error);
}

// Looks at the link itself, so one that leads nowhere still counts.
bool isLink(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_symlink(path, error);
}

// Follows links, so one that leads nowhere counts as absent; an error also reads as absent.
bool fileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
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
        // Set after the two file names, so that the flag ends at its saved value whatever those
        // setters do to it.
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
    // The target is held as a copy, so changing the map's path during the save cannot alter it.
    // The options, context and warnings are references and must outlive this object.
    MapSave(Map& map, std::string target, const MapSaveOptions& options, const MapFileContext& context,
            std::vector<std::string>& warnings)
        : map_(map), target_(std::move(target)), options_(options), context_(context), warnings_(warnings)
    {
    }

    bool run(std::string& error);
    bool couldNotOpenTarget() const { return couldNotOpenTarget_; }

private:
    // The callback is optional; calling an empty std::function would throw.
    void step() const
    {
        if (options_.afterEachStep) {
            options_.afterEachStep();
        }
    }
    // Reads the clock anew on each call, so a caller that needs one date for several files must
    // keep the result.
    std::string date() const { return backupDate(options_.clock ? options_.clock() : std::time(nullptr)); }
    std::string sideFileBesideTarget(const std::string& name) const { return folderOfPath(target_) + "/" + name; }
    // The side-file names other map files in the target's folder give their
    // side files: the map's own earlier file's, when it lies there, and the
    // names every other map file there takes after its own name.
    std::set<std::string> sideFilesOfOtherMaps(bool sameFile) const;
    // A Save As whose side files would land on another map's follows the
    // new map name; a side file another map still claims is only written
    // when the user agrees.
    bool nameSideFilesForTarget(bool sameFile, std::string& error);
    // A side file that is a link out of the map's folder is only written
    // through when the user agrees.
    bool confirmLinkedSideFiles(std::string& error) const;
    // Shows the fact with the question; a No cancels the save with the fact.
    bool askToWrite(const std::string& fact, const std::string& question, std::string& error) const;
    // Keeps each file the load read only in part that this save replaces.
    void keepFilesReadInPart();
    // Writes the record; the first failure of a save is shown.
    void writeRecord(const SaveRecoveryRecord& record);
    bool write(std::string& error);
    // Moves the written files into place under the crash-recovery record;
    // the old files' backups are then kept as dated copies or deleted.
    bool replace(std::string& error, bool keepDatedCopies);
    SaveRecoveryRecord recordBackups(const std::vector<std::string>& planned, bool keepDatedCopies);
    void settleBackups(const std::vector<std::string>& backups, bool keepDatedCopies) const;

    Map& map_;
    const std::string target_;
    const MapSaveOptions& options_;
    const MapFileContext& context_;
    std::vector<std::string>& warnings_;
    // A null member means that file was not staged; replace and recordBackups both skip it.
    StagedMapFiles files_;
    // Chooses the headline of the error dialog. It stays false when the user cancels or when the
    // swap fails after staging.
    bool couldNotOpenTarget_ = false;
    // One save can write the record up to three times, but the user is told of a failure once.
    bool recordFailureShown_ = false;
};

// The names are settled before anything is written, because the map file stores the side-file
// names. Each failure path restores the names taken at the start.
bool MapSave::run(std::string& error)
{
    // Must be worked out before setPath below, after which the map's path equals the target in
    // every case.
    const bool sameFile = !map_.getPath().empty() && isSameFile(target_, map_.getPath());
    const MapFileNames before(map_);
    if (!nameSideFilesForTarget(sameFile, error) || !confirmLinkedSideFiles(error)) {
        before.restore(map_);
        return false;
    }
    // The map is known by the file it now lives in, in its tab and title.
    map_.setName(std::filesystem::path(target_).filename().string());
    map_.setPath(target_);
    // Has to come before replace, while the partly read files still hold their old bytes.
    keepFilesReadInPart();
    // Dated copies are kept only when the map is saved over its own file with the option on; a
    // save to another file deletes the backups it made.
    if (!write(error) || !replace(error, sameFile && options_.alwaysMakeBackup)) {
        before.restore(map_);
        return false;
    }
    // Reached only on success, so a failed save does not clear the changed mark.
    map_.clearChanged();
    return true;
}

std::set<std::string> MapSave::sideFilesOfOtherMaps(bool sameFile) const
{
    std::set<std::string> claimed;
    const std::string folder = folderOfPath(target_);
    // On a save under a new name in the same folder, the earlier map file still uses its side
    // files, whose names may differ from the usual pattern, so they are claimed by name.
    if (!sameFile && !map_.getPath().empty() && sameFolder(folderOfPath(absolutePath(map_.getPath())), folder) &&
        fileExists(map_.getPath())) {
        claimed.insert(map_.getHouseFilename());
        claimed.insert(map_.getSpawnFilename());
    }
    std::error_code error;
    // With the error code, a folder that cannot be read ends the loop with the names found so far
    // instead of throwing.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path& path = entry->path();
        // The target is left out, as its side files are the ones being written. Any other map, say
        // a.otbm, claims a-house.xml and a-spawn.xml, whether or not those files exist.
        if (path.extension() == ".otbm" && !isSameFile(path.string(), target_)) {
            claimed.insert(path.stem().string() + "-house.xml");
            claimed.insert(path.stem().string() + "-spawn.xml");
        }
    }
    return claimed;
}

bool MapSave::nameSideFilesForTarget(bool sameFile, std::string& error)
{
    const std::set<std::string> claimed = sideFilesOfOtherMaps(sameFile);
    auto isClaimed = [&claimed](const std::string& name) { return claimed.count(name) != 0; };
    const bool landsOnAnotherMap =
        !sameFile && (isClaimed(map_.getHouseFilename()) || isClaimed(map_.getSpawnFilename()));
    // A clash of either name renames both, so the pair stays together: saving to b.otbm gives
    // b-spawn.xml and b-house.xml.
    if (map_.sideFilesFollowMapName() || landsOnAnotherMap) {
        // Kept across the two setters and put back, so that a rename forced by a clash does not
        // change whether the names follow the map.
        const bool follow = map_.sideFilesFollowMapName();
        const std::string name = std::filesystem::path(target_).stem().string();
        map_.setSpawnFilename(name + "-spawn.xml");
        map_.setHouseFilename(name + "-house.xml");
        map_.setSideFilesFollowMapName(follow);
    }
    // Checked after the renaming, because the new names can be claimed as well. A claimed name
    // with no file behind it overwrites nothing and raises no question.
    for (const std::string& side : {map_.getHouseFilename(), map_.getSpawnFilename()}) {
        if (isClaimed(side) && fileExists(sideFileBesideTarget(side)) &&
            !askToWrite("The file " + sideFileBesideTarget(side) + " belongs to another map in the folder.",
                        "Overwrite it?", error)) {
            return false;
        }
    }
    return true;
}

bool MapSave::confirmLinkedSideFiles(std::string& error) const
{
    for (const std::string& side : {map_.getHouseFilename(), map_.getSpawnFilename()}) {
        const std::string path = sideFileBesideTarget(side);
        std::string reached;
        std::string ignored;
        // No question is asked for a plain file, for a link that cannot be resolved, or for one
        // that ends in the target's own folder.
        if (!isLink(path) || !resolveWriteTarget(path, reached, ignored) ||
            sameFolder(folderOfPath(absolutePath(reached)), folderOfPath(target_))) {
            continue;
        }
        if (!askToWrite("The side file " + path + " is a link to " + reached + ", outside the map's folder.",
                        "Save through the link?", error)) {
            return false;
        }
    }
    return true;
}

bool MapSave::askToWrite(const std::string& fact, const std::string& question, std::string& error) const
{
    // Any answer but Yes, such as closing the dialog, cancels the save.
    if (context_.frontEnd.popupDialog("Warning", fact + " " + question, DIALOG_STYLE_YES_NO) == DIALOG_YES) {
        return true;
    }
    error = "The save was cancelled: " + fact;
    return false;
}

void MapSave::keepFilesReadInPart()
{
    // The paths this save is about to write. They are compared through isSameFile below, since the
    // load may have noted the same file under another spelling.
    const std::set<std::string> written{target_, sideFileBesideTarget(map_.getHouseFilename()),
                                        sideFileBesideTarget(map_.getSpawnFilename())};
    std::vector<std::string> notReplaced;
    for (const std::string& file : map_.filesReadInPart()) {
        const bool replaced = std::any_of(written.begin(), written.end(),
                                          [&file](const std::string& path) { return isSameFile(path, file); });
        // Files this save does not touch stay on the list, so a later save that does replace them
        // still makes the copy.
        if (!replaced || !fileExists(file)) {
            notReplaced.push_back(file);
            continue;
        }
        std::string copy;
        std::string problem;
        if (keepDatedCopy(file, date(), copy, problem)) {
            context_.frontEnd.popupDialog("Warning",
                                          file + " was read only in part when the map was loaded: the save keeps "
                                                 "it as it was in " +
                                              copy + ".",
                                          DIALOG_STYLE_OK);
        } else {
            notReplaced.push_back(file);
            context_.frontEnd.popupDialog("Warning", problem, DIALOG_STYLE_OK);
        }
    }
    map_.setFilesReadInPart(notReplaced);
}

bool MapSave::replace(std::string& error, bool keepDatedCopies)
{
    ReplacementSet replacement;
    // The map file goes last, after the side files it names. recordBackups walks the same order,
    // and the two must stay in step because the planned backups are matched by position.
    for (ReplacementFile* file : {files_.spawn.get(), files_.house.get(), files_.map.get()}) {
        if (file) {
            replacement.add(*file);
        }
    }
    SaveRecoveryRecord record = recordBackups(replacement.plannedBackups(), keepDatedCopies);
    // A failed prepare has already put back what it moved, so the record describes nothing and is
    // removed.
    if (!replacement.prepare(error)) {
        std::remove(saveRecoveryRecordPath(options_.recoveryFolder).c_str());
        return false;
    }
    // The temporary names of older backups are known only after prepare, so the record is written
    // again with them before the first target moves.
    if (!replacement.earlierBackups().empty()) {
        for (RecordedFile* file : {&record.map, &record.house, &record.spawn}) {
            for (const auto& [backup, waiting] : replacement.earlierBackups()) {
                if (backup == file->backup) {
                    file->earlierBackup = waiting;
                }
            }
        }
        writeRecord(record);
    }
    // Reports a step after each rename, so the callback sees every state between two moves.
    const bool replaced = replacement.replace(error, [this] { step(); });
    if (!replaced) {
        // The old files are back at their targets by now, so a later start has nothing to recover.
        std::remove(saveRecoveryRecordPath(options_.recoveryFolder).c_str());
        step();
        return false;
    }
    // From here on the new set is the one a start after a crash keeps.
    record.complete = true;
    writeRecord(record);
    step();
    // Runs only after the complete record is on disk, because from here the old files disappear or
    // change names and could no longer be restored.
    settleBackups(replacement.backups(), keepDatedCopies);
    // Without this call the destructor of the set would put the older backups back under the "~"
    // names.
    replacement.dropEarlierBackups();
    step();
    // Removed last, so that a crash during the clean-up still finds the record.
    std::remove(saveRecoveryRecordPath(options_.recoveryFolder).c_str());
    step();
    return true;
}

bool MapSave::write(std::string& error)
{
    IOMapOTBM io(map_.getVersion(), context_);
    const bool written = io.stageMap(map_, wxFileName(pathToWxString(target_)), options_.showProgress);
    const std::vector<std::string> writerWarnings = io.getWarnings();
    // Passed on before the result is checked, so the warnings of a failed write reach the caller
    // too.
    warnings_.insert(warnings_.end(), writerWarnings.begin(), writerWarnings.end());
    if (!written) {
        error = io.getError();
        couldNotOpenTarget_ = io.couldNotOpenTarget();
        return false;
    }
    // Takes the staged files out of the writer, which ends with this function, so that they live
    // on until replace moves them.
    files_ = io.takeStagedFiles();
    step();
    return true;
}

// The record lists the backups before the first file moves, so that a crash
// in the middle leaves every old file where a start can find it.
SaveRecoveryRecord MapSave::recordBackups(const std::vector<std::string>& planned, bool keepDatedCopies)
{
    SaveRecoveryRecord record;
    record.keepDatedCopies = keepDatedCopies;
    std::size_t index = 0;
    const std::pair<ReplacementFile*, RecordedFile*> files[] = {
        {files_.spawn.get(), &record.spawn}, {files_.house.get(), &record.house}, {files_.map.get(), &record.map}};
    for (const auto& [file, recorded] : files) {
        if (file) {
            recorded->target = file->target();
            recorded->staged = file->path();
            // The index advances only for staged files, as the plan has one entry for each file
            // added. Without a house file, planned[0] belongs to the spawn file and planned[1] to
            // the map.
            recorded->backup = planned[index++];
        }
    }
    writeRecord(record);
    step();
    return record;
}

void MapSave::writeRecord(const SaveRecoveryRecord& record)
{
    std::string reason;
    // The write stands first in the condition, so it is tried each time, even after a failure was
    // shown.
    if (!writeSaveRecoveryRecord(saveRecoveryRecordPath(options_.recoveryFolder), record, reason) &&
        !recordFailureShown_) {
        recordFailureShown_ = true;
        context_.frontEnd.popupDialog("Warning",
                                      "The crash-recovery file could not be written (" + reason +
                                          "): should the editor stop during this save, restore the files ending in "
                                          "\"~\" by hand.",
                                      DIALOG_STYLE_OK);
    }
}

// The old files are kept as dated copies (never in the place of another
// file) or deleted.
void MapSave::settleBackups(const std::vector<std::string>& backups, bool keepDatedCopies) const
{
    // Taken once, so that all copies of one save carry the same date.
    const std::string when = date();
    for (const std::string& backup : backups) {
        if (backup.empty()) {
            continue;
        }
        std::string copy;
        std::string problem;
        if (!keepDatedCopies) {
            // An empty date copy is never wanted here: without dated copies the old file is simply
            // dropped, its replacement being in place.
            std::remove(backup.c_str());
        } else if (!moveToDatedCopy(backup, backup.substr(0, backup.size() - 1), when, copy, problem)) {
            // Only a warning, since the new files already stand at their targets. The substr above
            // takes off the "~", so a.otbm~ is dated as a copy of a.otbm.
            warnings_.push_back(problem);
        }
    }
}

} // namespace

// Fills in the three options that come from settings or the caller; the clock and the step
// callback keep their defaults.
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
    // An empty file name means saving to the map's present path, which is itself empty for a map
    // that has none yet.
    const std::string& chosen = fileName.empty() ? map.getPath() : fileName;
    // Starts as true so that a map without any path gets the headline about the target; otherwise
    // the save's own answer replaces it.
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
    // The brackets make a std::string of the line break and the error first, as two plain
    // character pointers cannot be added.
    context.frontEnd.popupDialog("Error", failure + ("\n" + error), DIALOG_STYLE_OK);
    return false;
}

// Gives local time as year, month, day, hour, minute and second. Only the month is padded to two
// digits: tm_mon 2 gives 03, while tm_mday 5 stays 5.
std::string backupDate(std::time_t time)
{
    std::tm local{};
    // Fills the caller's own struct and not the shared buffer of localtime, so threads do not
    // disturb each other.
    localtime_r(&time, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%d-%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}
