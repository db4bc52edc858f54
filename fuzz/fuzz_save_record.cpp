// Feeds arbitrary bytes to the crash-recovery record reader as a whole
// "saving" file, then checks that the record it read survives being written
// and read again unchanged.
#include "files/save_recovery_record.h"
#include "fuzz_input_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

bool sameFile(const RecordedFile& one, const RecordedFile& other)
{
    return one.target == other.target && one.backup == other.backup && one.staged == other.staged &&
           one.earlierBackup == other.earlierBackup;
}

bool sameRecord(const SaveRecoveryRecord& one, const SaveRecoveryRecord& other)
{
    return one.complete == other.complete && one.keepDatedCopies == other.keepDatedCopies &&
           sameFile(one.map, other.map) && sameFile(one.house, other.house) && sameFile(one.spawn, other.spawn);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t maxInput = 64 * 1024;
    if (size > maxInput) {
        return 0;
    }
    const FuzzInputFile input("fuzz_save_record", data, size);
    if (!input.written()) {
        return 0;
    }
    const std::optional<SaveRecoveryRecord> record = readSaveRecoveryRecord(input.name());
    if (!record) {
        return 0;
    }
    if (!sameRecord(parseSaveRecoveryRecord(saveRecoveryRecordText(*record)), *record)) {
        std::abort();
    }
    return 0;
}
