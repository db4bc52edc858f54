#pragma once
// The crash-recovery record: a save leaves the file "saving" in the per-user
// data folder for as long as it writes, naming the "~" backups it made of the
// map, house and spawn files, one line each. When the program stopped during
// a save, the next start finds the record and offers to put the backups back.
#include <ctime>
#include <string>

struct CrashRecord {
    // Backup paths, each the full path of the file it backs up plus "~";
    // empty where there was no such file or the line named no backup.
    std::string mapBackup;
    std::string houseBackup;
    std::string spawnBackup;
};

// The record of that file; lines that do not end in "~" count as empty.
CrashRecord readCrashRecord(const std::string& fileName);

// Moves each backup back to its own name (its path without the "~").
void restoreBackups(const CrashRecord& record);

// Moves each backup to a dated name, so that the next save cannot overwrite
// it: castle.otbm~ becomes castle.2010-08-7-9-5-3.otbm.
void setBackupsAside(const CrashRecord& record, const std::tm& localTime);

// The dated name of a backup, as the map save names its dated copies.
std::string datedBackupName(const std::string& backup, const std::tm& localTime);

// Start-up's recovery offer: when the record in the per-user data folder
// names a map backup, asks "Editor Crashed"; Yes restores the backups, No
// sets them aside. The record is deleted once the question is answered (or
// when it names nothing). The map to open after a Yes, else empty.
std::string offerCrashRecovery();
