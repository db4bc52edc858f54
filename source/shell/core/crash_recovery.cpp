/*
 * Settles a save that was cut short, using the record it left on disk. offerCrashRecovery reads
 * the record, drops the lines that name no backup and picks one of three paths: a complete save, a
 * lost map, or side files only. Each path runs recoverInterruptedSave and shows its warnings; only
 * the lost map path asks a question and can return a map to open. The record is deleted after the
 * chosen path has returned.
 */
#include "shell/core/crash_recovery.h"

#include "files/dated_copy.h"
#include "files/save_map_with_backups.h"
#include "model/program_folders.h"
#include "shell/core/front_end_reporter.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string backupLine(std::string line)
{
    // A line read from a file with Windows line ends still carries the carriage return, which
    // would hide the "~" before it. A lone "~" names no file and gives an empty string.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line.size() > 1 && line.back() == '~' ? line : std::string();
}

// One staged name among the three files is enough to make a recovery worthwhile when the map has
// no backup.
bool savedSomething(const SaveRecoveryRecord& record)
{
    for (const RecordedFile* file : {&record.map, &record.house, &record.spawn}) {
        if (!file->staged.empty()) {
            return true;
        }
    }
    return false;
}

// Where the recovery left each file: the set under the map's names and the
// other set's dated copies.
std::string whereTheFilesAre(const SaveRecoveryRecord& record, const SaveRecovery& outcome)
{
    std::string text = "The map's files are under their own names:\n";
    for (const RecordedFile* file : {&record.map, &record.house, &record.spawn}) {
        std::error_code error;
        // Looks at the disk, so it has to run after the recovery has moved the files. The
        // error_code overload makes an unreadable path count as absent instead of throwing.
        if (!file->target.empty() && fs::exists(file->target, error)) {
            text += file->target + "\n";
        }
    }
    if (!outcome.keptCopies.empty()) {
        text += "\nWhat the save that did not finish had written is kept as:\n";
        for (const std::string& copy : outcome.keptCopies) {
            text += copy + "\n";
        }
    }
    return text;
}

} // namespace

SaveRecoveryRecord backupsOnly(SaveRecoveryRecord record)
{
    for (RecordedFile* file : {&record.map, &record.house, &record.spawn}) {
        file->backup = backupLine(file->backup);
    }
    return record;
}

std::string datedBackupName(const std::string& backup, std::time_t when)
{
    // Cuts the last character without looking at it, so the caller must pass a name that ends in
    // "~".
    return datedCopyName(backup.substr(0, backup.size() - 1), backupDate(when));
}

namespace {

// The save had put every new file in place: what is left is only what it
// would have done with the old ones.
void settleCompleteSave(FrontEndReporter& frontEnd, const SaveRecoveryRecord& record, const std::string& date)
{
    // No message box is needed here, and an empty warning list shows nothing.
    frontEnd.showListDialog("Warnings", recoverInterruptedSave(record, date).warnings);
}

// The map to open after a Yes, else empty.
std::string offerLostMap(FrontEndReporter& frontEnd, const SaveRecoveryRecord& record, const std::string& date)
{
    const std::string message = "IMPORTANT! THE EDITOR CRASHED WHILE SAVING!\n\n"
                                "Do you want to recover the lost map? (it will be opened immedietely):\n" +
                                record.map.backup + "\n" + record.house.backup + "\n" + record.spawn.backup + "\n";
    const bool recover = frontEnd.popupDialog("Editor Crashed", message, DIALOG_STYLE_YES_NO) == DIALOG_YES;
    // Runs whatever the answer was, as the files have to be settled either way; the answer decides
    // only whether the map is opened.
    const SaveRecovery outcome = recoverInterruptedSave(record, date);
    // After a Yes with no kept copies the opened map speaks for itself, so the list of files is
    // left out.
    if (!recover || !outcome.keptCopies.empty()) {
        frontEnd.popupDialog("Editor Crashed", whereTheFilesAre(record, outcome), DIALOG_STYLE_OK);
    }
    frontEnd.showListDialog("Warnings", outcome.warnings);
    return recover ? outcome.mapFile : std::string();
}

void settleSideFilesOnly(FrontEndReporter& frontEnd, const SaveRecoveryRecord& record, const std::string& date)
{
    const SaveRecovery outcome = recoverInterruptedSave(record, date);
    if (!outcome.keptCopies.empty()) {
        frontEnd.popupDialog("Editor Crashed", whereTheFilesAre(record, outcome), DIALOG_STYLE_OK);
    }
    frontEnd.showListDialog("Warnings", outcome.warnings);
}

} // namespace

std::string offerCrashRecovery(FrontEndReporter& frontEnd)
{
    const std::string dataFolder = getLocalDataDirectory();
    const std::string recordFile = saveRecoveryRecordPath(dataFolder);
    const std::optional<SaveRecoveryRecord> found = readSaveRecoveryRecord(recordFile);
    std::string mapToOpen;
    if (found) {
        const SaveRecoveryRecord record = backupsOnly(*found);
        // Taken once, so that the names made on the chosen path share one date.
        const std::string date = backupDate(std::time(nullptr));
        // Tested first because a complete save can still name its backups, and the next test would
        // then ask about a map that is not lost.
        if (record.complete) {
            settleCompleteSave(frontEnd, record, date);
        } else if (!record.map.backup.empty()) {
            mapToOpen = offerLostMap(frontEnd, record, date);
        } else if (savedSomething(record)) {
            settleSideFilesOnly(frontEnd, record, date);
        }
        // Deleting it before the branches would lose the backup names if the program stopped again
        // during the recovery.
        std::remove(recordFile.c_str());
    }
    removeRecordLeftovers(dataFolder);
    return mapToOpen;
}
