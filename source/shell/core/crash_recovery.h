#pragma once
// Start-up's offer to put back what a save left behind: when the program
// stopped during a save, the crash-recovery record in the per-user data
// folder still names the "~" backups of the map, house and spawn files.
#include "files/save_recovery_record.h"

#include <ctime>
#include <string>

class FrontEndReporter;

// The record with every line that names no "~" backup left empty.
SaveRecoveryRecord backupsOnly(SaveRecoveryRecord record);

// The dated name the save gives a backup's file: castle.otbm~ gives
// castle.2010-08-7-9-5-3.otbm.
std::string datedBackupName(const std::string& backup, std::time_t when);

// When the record names a map backup of a save that had not put all its new
// files in place, asks "Editor Crashed". Either answer leaves the old set
// under the map's names and keeps what the save had written as dated
// copies; after No, or when copies were kept, the user is told where each
// file is. A record of a save whose new set was complete is settled without
// a question. The record stays on disk until the question is answered, then
// it is deleted with the temporary files of its own writes. The map to open
// after a Yes, else empty.
std::string offerCrashRecovery(FrontEndReporter& frontEnd);
