#include "files/save_recovery_record.h"

#include "model/atomic_file_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <sys/stat.h>

namespace {

constexpr char recordFileName[] = "saving";

// The one character a backup's name has beyond its file's.
constexpr char backupMark = '~';

void restoreBackup(const std::string& backup, std::vector<std::string>& warnings)
{
    struct stat found {};
    if (backup.size() < 2 || backup.back() != backupMark || ::lstat(backup.c_str(), &found) != 0) {
        return;
    }
    const std::string original = backup.substr(0, backup.size() - 1);
    if (std::rename(backup.c_str(), original.c_str()) != 0) {
        warnings.push_back("Could not restore " + original + " from " + backup + ": " + std::strerror(errno));
    }
}

std::string withoutBackupMark(const std::string& backup)
{
    return backup.size() > 1 && backup.back() == backupMark ? backup.substr(0, backup.size() - 1) : std::string();
}

} // namespace

std::string saveRecoveryRecordPath(const std::string& userDataFolder)
{
    return userDataFolder + recordFileName;
}

bool writeSaveRecoveryRecord(const std::string& path, const SaveRecoveryRecord& record, std::string& errorText)
{
    const std::string text = record.mapBackup + "\n" + record.houseBackup + "\n" + record.spawnBackup + "\n";
    return writeFileAtomically(path, text, errorText);
}

std::optional<SaveRecoveryRecord> readSaveRecoveryRecord(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        return std::nullopt;
    }
    SaveRecoveryRecord record;
    std::getline(file, record.mapBackup);
    std::getline(file, record.houseBackup);
    std::getline(file, record.spawnBackup);
    return record;
}

std::optional<SaveRecoveryRecord> takeSaveRecoveryRecord(const std::string& path)
{
    std::optional<SaveRecoveryRecord> record = readSaveRecoveryRecord(path);
    if (record) {
        std::remove(path.c_str());
    }
    return record;
}

std::string restoreSaveBackups(const SaveRecoveryRecord& record, std::vector<std::string>& warnings)
{
    restoreBackup(record.spawnBackup, warnings);
    restoreBackup(record.houseBackup, warnings);
    restoreBackup(record.mapBackup, warnings);
    return withoutBackupMark(record.mapBackup);
}
