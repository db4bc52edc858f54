#include "shell/core/crash_recovery.h"

#include "files/save_map_with_backups.h"
#include "shell/core/workbench.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string backupLine(std::string line)
{
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line.size() > 1 && line.back() == '~' ? line : std::string();
}

} // namespace

SaveRecoveryRecord backupsOnly(SaveRecoveryRecord record)
{
    for (std::string* line : {&record.mapBackup, &record.houseBackup, &record.spawnBackup}) {
        *line = backupLine(*line);
    }
    return record;
}

std::string datedBackupName(const std::string& backup, std::time_t when)
{
    const fs::path original(backup.substr(0, backup.size() - 1));
    const std::string name = original.stem().string() + "." + backupDate(when) + original.extension().string();
    return (original.parent_path() / name).string();
}

void setBackupsAside(const SaveRecoveryRecord& record, std::time_t when)
{
    for (const std::string* backup : {&record.mapBackup, &record.houseBackup, &record.spawnBackup}) {
        if (!backup->empty()) {
            std::error_code ignored;
            fs::rename(*backup, datedBackupName(*backup, when), ignored);
        }
    }
}

std::string offerCrashRecovery()
{
    const std::string recordFile = saveRecoveryRecordPath(workbench().getLocalDataDirectory());
    const std::optional<SaveRecoveryRecord> found = readSaveRecoveryRecord(recordFile);
    if (!found) {
        return {};
    }
    const SaveRecoveryRecord record = backupsOnly(*found);
    std::string mapToOpen;
    if (!record.mapBackup.empty()) {
        const std::string message =
            "IMPORTANT! THE EDITOR CRASHED WHILE SAVING!\n\n"
            "Do you want to recover the lost map? (it will be opened immedietely):\n" +
            record.mapBackup + "\n" + record.houseBackup + "\n" + record.spawnBackup + "\n";
        if (workbench().popupDialog("Editor Crashed", message, DIALOG_STYLE_YES_NO) == DIALOG_YES) {
            std::vector<std::string> warnings;
            mapToOpen = restoreSaveBackups(record, warnings);
            workbench().showListDialog("Warnings", warnings);
        } else {
            setBackupsAside(record, std::time(nullptr));
        }
    }
    std::remove(recordFile.c_str());
    return mapToOpen;
}
