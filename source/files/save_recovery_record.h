#pragma once
// The crash-recovery record of a save: the file "saving" in the per-user data
// folder, which is on disk while a save moves files, so that a start after a
// crash can put one whole set of files back under the map's names. For each
// of the map, house and spawn file it names the target, the "~" backup its
// old file becomes (empty when there was none), the new file's temporary
// name and the temporary name an earlier backup waits under; and whether the
// new set was complete when the record was last written.
//
// The record is written as fields separated by NUL bytes, which no path can
// hold. The form of earlier versions, three lines naming the map's, the
// house file's and the spawn file's backup, is still read.
#include <optional>
#include <string>
#include <vector>

// One file of a save as the record names it.
struct RecordedFile {
    std::string target;
    // The "~" backup the old file becomes; empty when there was no old file.
    std::string backup;
    // The new file's temporary name beside the target, until it moves.
    std::string staged;
    // Where a "~" file an earlier save left waits while this save runs.
    std::string earlierBackup;
};

struct SaveRecoveryRecord {
    RecordedFile map;
    RecordedFile house;
    RecordedFile spawn;
    // Every new file had taken its name: the new set is the one to keep and
    // the backups only wait to be settled.
    bool complete = false;
    // The save keeps the old files as dated copies (ALWAYS_MAKE_BACKUP over
    // the map's own file) rather than deleting them.
    bool keepDatedCopies = false;

    bool namesNoBackup() const { return map.backup.empty() && house.backup.empty() && spawn.backup.empty(); }
};

// The record's path in the per-user data folder (which ends in a separator).
std::string saveRecoveryRecordPath(const std::string& userDataFolder);

// The record's bytes, and the record those bytes hold (either form; what
// cannot be read is left empty).
std::string saveRecoveryRecordText(const SaveRecoveryRecord& record);
SaveRecoveryRecord parseSaveRecoveryRecord(const std::string& text);

// Writes the record and flushes it and its folder to disk. False with the
// reason when it could not be written.
bool writeSaveRecoveryRecord(const std::string& path, const SaveRecoveryRecord& record, std::string& errorText);

// Reads the record of a save that did not finish; none when there is no
// record. The take form deletes it too.
std::optional<SaveRecoveryRecord> readSaveRecoveryRecord(const std::string& path);
std::optional<SaveRecoveryRecord> takeSaveRecoveryRecord(const std::string& path);

// What start-up did with the files of a save that did not finish.
struct SaveRecovery {
    // The map file under its own name; empty when the record names none.
    std::string mapFile;
    // The files of the set that was not kept under the map's names, each
    // under the dated name it was moved to.
    std::vector<std::string> keptCopies;
    std::vector<std::string> warnings;
};

// Leaves one whole set of files under the map's names: the new set when the
// record says it was complete (the old files are then settled as the save
// would have: dated copies or deleted), else the old set, each file of the
// new set that had been written then kept as a dated copy. No file is ever
// replaced, and the temporary names the record gives are gone afterwards.
SaveRecovery recoverInterruptedSave(const SaveRecoveryRecord& record, const std::string& date);

// Removes the temporary files the record's own writes left in the per-user
// data folder ("saving" followed by a dot and six characters).
void removeRecordLeftovers(const std::string& userDataFolder);
