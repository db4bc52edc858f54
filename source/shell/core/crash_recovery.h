#pragma once
// Start-up's offer to put back what a save left behind: when the program
// stopped during a save, the crash-recovery record in the per-user data
// folder still names the "~" backups of the map, house and spawn files.
#include "files/save_recovery_record.h"

#include <ctime>
#include <string>

// The record with every line that names no "~" backup left empty.
SaveRecoveryRecord backupsOnly(SaveRecoveryRecord record);

// Moves each backup to a dated name, so that the next save cannot overwrite
// it: castle.otbm~ becomes castle.2010-08-7-9-5-3.otbm, the name the map
// save gives its dated copies.
void setBackupsAside(const SaveRecoveryRecord& record, std::time_t when);
std::string datedBackupName(const std::string& backup, std::time_t when);

// When the record names a map backup, asks "Editor Crashed": Yes puts the
// backups back, No sets them aside. The record stays on disk until the
// question is answered (or when it names nothing), then it is deleted. The
// map to open after a Yes, else empty.
std::string offerCrashRecovery();
