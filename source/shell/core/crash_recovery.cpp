#include "shell/core/crash_recovery.h"

#include "shell/core/workbench.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string backupLine(std::istream& input)
{
    std::string line;
    std::getline(input, line);
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line.size() > 1 && line.back() == '~' ? line : std::string();
}

std::string withoutTilde(const std::string& backup)
{
    return backup.substr(0, backup.size() - 1);
}

void moveBackup(const std::string& backup, const std::string& target)
{
    if (backup.empty()) {
        return;
    }
    std::error_code ignored;
    fs::rename(fs::path(backup), fs::path(target), ignored);
}

} // namespace

CrashRecord readCrashRecord(const std::string& fileName)
{
    std::ifstream input{fs::path(fileName)};
    CrashRecord record;
    record.mapBackup = backupLine(input);
    record.houseBackup = backupLine(input);
    record.spawnBackup = backupLine(input);
    return record;
}

void restoreBackups(const CrashRecord& record)
{
    for (const std::string* backup : {&record.mapBackup, &record.houseBackup, &record.spawnBackup}) {
        if (!backup->empty()) {
            moveBackup(*backup, withoutTilde(*backup));
        }
    }
}

void setBackupsAside(const CrashRecord& record, const std::tm& localTime)
{
    for (const std::string* backup : {&record.mapBackup, &record.houseBackup, &record.spawnBackup}) {
        if (!backup->empty()) {
            moveBackup(*backup, datedBackupName(*backup, localTime));
        }
    }
}

std::string datedBackupName(const std::string& backup, const std::tm& localTime)
{
    const fs::path original = fs::path(withoutTilde(backup));
    const int monthNumber = localTime.tm_mon + 1;
    const std::string month = (monthNumber < 10 ? "0" : "") + std::to_string(monthNumber);
    const std::string date = std::to_string(localTime.tm_year + 1900) + "-" + month + "-" +
        std::to_string(localTime.tm_mday) + "-" + std::to_string(localTime.tm_hour) + "-" +
        std::to_string(localTime.tm_min) + "-" + std::to_string(localTime.tm_sec);
    const fs::path dated = original.parent_path() / (original.stem().string() + "." + date +
                                                     original.extension().string());
    return dated.string();
}

std::string offerCrashRecovery()
{
    const std::string recordFile = workbench().getLocalDataDirectory() + "saving";
    std::error_code error;
    if (!fs::exists(fs::path(recordFile), error)) {
        return {};
    }
    const CrashRecord record = readCrashRecord(recordFile);
    std::string mapToOpen;
    if (!record.mapBackup.empty()) {
        const std::string message =
            "IMPORTANT! THE EDITOR CRASHED WHILE SAVING!\n\n"
            "Do you want to recover the lost map? (it will be opened immedietely):\n" +
            record.mapBackup + "\n" + record.houseBackup + "\n" + record.spawnBackup + "\n";
        if (workbench().popupDialog("Editor Crashed", message, DIALOG_STYLE_YES_NO) == DIALOG_YES) {
            restoreBackups(record);
            mapToOpen = withoutTilde(record.mapBackup);
        } else {
            const std::time_t now = std::time(nullptr);
            std::tm localTime {};
            localtime_r(&now, &localTime);
            setBackupsAside(record, localTime);
        }
    }
    fs::remove(fs::path(recordFile), error);
    return mapToOpen;
}
