#pragma once
// Puts several new files in the places of their targets together, so that a
// map and its side files are replaced as one: every target is checked
// before the first moves; each old file becomes its "~" backup as its new
// file takes its name, in the order the files were added (the map file
// last); when a move fails, what was moved goes back.
#include "model/atomic_file_writer.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class ReplacementSet {
public:
    ReplacementSet() = default;
    // Backups of earlier saves that prepare moved aside and that nobody
    // settled go back under their names.
    ~ReplacementSet();
    ReplacementSet(const ReplacementSet&) = delete;
    ReplacementSet& operator=(const ReplacementSet&) = delete;

    // A finished replacement file (ReplacementFile::finish answered true).
    void add(ReplacementFile& file);

    // The backup of a target: its name with "~" after it, which drops off
    // again to restore it whatever its extension.
    static std::string backupName(const std::string& target);
    // For every file in order, the backup its target will get: empty when
    // there is no target to back up yet.
    std::vector<std::string> plannedBackups() const;

    // Checks that every target can take a file, then moves every file that
    // already stands at a backup name aside under a temporary name. False
    // with the reason when a target cannot be replaced; nothing stays moved.
    bool prepare(std::string& errorText);
    // Moves, file by file, the present target to its backup name and the new
    // file into its place, calling afterEachMove after every rename; then
    // flushes the folders. False with the reason when a rename failed: each
    // file that was moved then goes back, every target keeps its old bytes.
    bool replace(std::string& errorText, const std::function<void()>& afterEachMove);
    // After replace, the backups made, in the order of the files ("" where
    // none was made).
    const std::vector<std::string>& backups() const { return backups_; }

    // The backups of earlier saves that prepare moved aside: deleted, now
    // that newer backups took their names, or put back under their names.
    void dropEarlierBackups();
    // Each earlier backup's name and the temporary name it waits under.
    const std::vector<std::pair<std::string, std::string>>& earlierBackups() const { return earlierBackups_; }
    void restoreEarlierBackups();

private:
    void rollBack(std::size_t filesMoved);
    bool flushFolders(std::string& errorText) const;

    std::vector<ReplacementFile*> files_;
    std::vector<std::string> backups_;
    // Each earlier backup's name and the temporary name it waits under.
    std::vector<std::pair<std::string, std::string>> earlierBackups_;
};
