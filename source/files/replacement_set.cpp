/*
 * Swaps a group of finished files into their target places by renames, undoing the moves already
 * made when one fails. Call add for each file, then prepare, then replace; after a successful
 * replace the caller must call dropEarlierBackups, since otherwise the destructor renames the
 * older backups over the "~" names. The file list fixes the order and indexes the planned and made
 * backups alike. When replace fails, rollBack frees the "~" names first and the destructor then
 * gives them back to the older backups.
 */
#include "files/replacement_set.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Uses lstat, so a link counts as present even when what it points to is gone.
bool exists(const std::string& path)
{
    struct stat found {};
    return ::lstat(path.c_str(), &found) == 0;
}

// rename silently takes the place of a file already at the new name; the reserved placeholders and
// the rollback both rely on that.
bool renameFile(const std::string& from, const std::string& to, std::string& errorText)
{
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        errorText = "Could not rename " + from + " to " + to + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Reserves a free name beside the file for it to wait under.
bool reserveNameBeside(const std::string& path, std::string& reserved)
{
    reserved = path + ".XXXXXX";
    // mkstemp creates an empty file, which holds the name until the backup is renamed over it.
    // Being in the same folder keeps that rename on one file system.
    const int descriptor = ::mkstemp(reserved.data());
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    return true;
}

} // namespace

ReplacementSet::~ReplacementSet()
{
    restoreEarlierBackups();
}

void ReplacementSet::add(ReplacementFile& file)
{
    files_.push_back(&file);
}

std::string ReplacementSet::backupName(const std::string& target)
{
    return target + "~";
}

std::vector<std::string> ReplacementSet::plannedBackups() const
{
    std::vector<std::string> planned;
    for (const ReplacementFile* file : files_) {
        planned.push_back(exists(file->target()) ? backupName(file->target()) : std::string());
    }
    return planned;
}

bool ReplacementSet::prepare(std::string& errorText)
{
    // This loop finishes before the next one renames anything, so a refused target needs no
    // undoing.
    for (const ReplacementFile* file : files_) {
        if (!file->canReplaceTarget(errorText)) {
            errorText = "Could not write the file " + file->target() + ": " + errorText;
            return false;
        }
    }
    for (const ReplacementFile* file : files_) {
        const std::string backup = backupName(file->target());
        if (!exists(backup)) {
            continue;
        }
        std::string waiting;
        if (!reserveNameBeside(backup, waiting)) {
            errorText = "Could not move the old backup " + backup + " aside: " + std::strerror(errno);
            restoreEarlierBackups();
            return false;
        }
        if (!renameFile(backup, waiting, errorText)) {
            ::unlink(waiting.c_str());
            restoreEarlierBackups();
            return false;
        }
        earlierBackups_.emplace_back(backup, waiting);
    }
    return true;
}

bool ReplacementSet::replace(std::string& errorText, const std::function<void()>& afterEachMove)
{
    // Worked out before the first move, because each move changes which targets exist.
    const std::vector<std::string> planned = plannedBackups();
    backups_.assign(files_.size(), std::string());
    for (std::size_t index = 0; index < files_.size(); ++index) {
        ReplacementFile& file = *files_[index];
        if (!planned[index].empty()) {
            if (!renameFile(file.target(), planned[index], errorText)) {
                // The file at index has not moved yet, so only those before it go back; a failed
                // moveIntoPlace below passes index + 1, as that file may already have its backup.
                rollBack(index);
                return false;
            }
            backups_[index] = planned[index];
            afterEachMove();
        }
        if (!file.moveIntoPlace(errorText)) {
            errorText = "Could not move the new file into the place of " + file.target() + ": " + errorText;
            rollBack(index + 1);
            return false;
        }
        afterEachMove();
    }
    if (!flushFolders(errorText)) {
        rollBack(files_.size());
        return false;
    }
    return true;
}

// Moves back, last first, the first filesMoved files; the last of them may
// have got its backup without its new file.
void ReplacementSet::rollBack(std::size_t filesMoved)
{
    std::string ignored;
    // Counts down without going below zero: 2 visits 1 and 0, and 0 visits nothing.
    for (std::size_t index = filesMoved; index-- > 0;) {
        const std::string& target = files_[index]->target();
        if (!backups_[index].empty()) {
            renameFile(backups_[index], target, ignored);
        } else if (exists(target)) {
            // A new file where none stood before.
            ::unlink(target.c_str());
        }
        backups_[index].clear();
    }
    flushFolders(ignored);
}

bool ReplacementSet::flushFolders(std::string& errorText) const
{
    // A set, so files sharing a folder cause one flush.
    std::set<std::string> folders;
    for (const ReplacementFile* file : files_) {
        folders.insert(folderOf(file->target()));
    }
    for (const std::string& folder : folders) {
        if (!flushFolder(folder, errorText)) {
            errorText = "Could not flush the folder " + folder + ": " + errorText;
            return false;
        }
    }
    return true;
}

void ReplacementSet::dropEarlierBackups()
{
    for (const auto& [backup, waiting] : earlierBackups_) {
        ::unlink(waiting.c_str());
    }
    earlierBackups_.clear();
}

void ReplacementSet::restoreEarlierBackups()
{
    std::string ignored;
    for (const auto& [backup, waiting] : earlierBackups_) {
        renameFile(waiting, backup, ignored);
    }
    earlierBackups_.clear();
}
