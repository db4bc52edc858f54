#pragma once
// The crash-recovery record of a save: the file "saving" in the per-user data
// folder, which is on disk while a save moves files, so that a start after a
// crash can put the old files back. Three lines: the map's, the house file's
// and the spawn file's backup path, each empty when that file had none.
#include <optional>
#include <string>
#include <vector>

struct SaveRecoveryRecord {
    std::string mapBackup;
    std::string houseBackup;
    std::string spawnBackup;

    bool namesNoBackup() const { return mapBackup.empty() && houseBackup.empty() && spawnBackup.empty(); }
};

// The record's path in the per-user data folder (which ends in a separator).
std::string saveRecoveryRecordPath(const std::string& userDataFolder);

// Writes the record and flushes it and its folder to disk. False with the
// reason when it could not be written.
bool writeSaveRecoveryRecord(const std::string& path, const SaveRecoveryRecord& record, std::string& errorText);

// Reads the record of a save that did not finish; none when there is no
// record. The take form deletes it too.
std::optional<SaveRecoveryRecord> readSaveRecoveryRecord(const std::string& path);
std::optional<SaveRecoveryRecord> takeSaveRecoveryRecord(const std::string& path);

// Puts each backup the record names back under its own name (the backup's
// name without its "~"), over the file a save left there. A backup that is
// gone is passed over: its file was never moved. Answers the map file to
// open, empty when the record names no map backup; what could not be put
// back is added to the warnings.
std::string restoreSaveBackups(const SaveRecoveryRecord& record, std::vector<std::string>& warnings);
