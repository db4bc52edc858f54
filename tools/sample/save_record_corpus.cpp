/*
 * Writes seeds in two forms: plain lists of backup paths, one per line, and records that
 * saveRecoveryRecordText makes from a filled SaveRecoveryRecord. The damaged records are cut from
 * the text of the intact one, so they follow any change of its format.
 */
#include "sample/save_record_corpus.h"

#include "files/save_recovery_record.h"
#include "sample/sample_file.h"

#include <filesystem>
#include <vector>

namespace {

// Only composes path strings; the map, house and spawn files need not exist.
SaveRecoveryRecord stoppedSave(const std::string& folder, bool complete)
{
    SaveRecoveryRecord record;
    record.complete = complete;
    const std::pair<RecordedFile*, const char*> files[] = {
        {&record.map, "castle.otbm"}, {&record.house, "castle-house.xml"}, {&record.spawn, "castle-spawn.xml"}};
    for (const auto& [file, name] : files) {
        // For the map in /maps this gives the target /maps/castle.otbm, the backup
        // /maps/castle.otbm~ and the staged file /maps/castle.otbm.a1B2c3.
        file->target = folder + "/" + name;
        file->backup = file->target + "~";
        file->staged = file->target + ".a1B2c3";
    }
    // Set for the house file alone, so one record covers files with and without an earlier backup.
    record.house.earlierBackup = record.house.backup + ".d4E5f6";
    return record;
}

std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace

bool writeSaveRecordCorpus(const std::string& folder)
{
    const std::filesystem::path base(folder);
    // Used three times: whole, as its first half, and up to the first "castle-house" in it.
    const std::string stopped = saveRecoveryRecordText(stoppedSave("/maps", false));
    // The line break sits in the folder, so it gets into each path of this record.
    SaveRecoveryRecord kept = stoppedSave("/maps/two\nlines", true);
    kept.keepDatedCopies = true;
    const std::pair<const char*, std::string> records[] = {
        {"lines.txt", "/maps/castle.otbm~\n/maps/castle-house.xml~\n/maps/castle-spawn.xml~\n"},
        {"lines-crlf.txt", "/maps/castle.otbm~\r\n\r\n/maps/castle-spawn.xml~\r\n"},
        {"lines-no-map.txt", "\n/maps/castle-house.xml~\n"},
        {"stopped.rec", stopped},
        {"complete-with-newline.rec", saveRecoveryRecordText(kept)},
        {"cut.rec", stopped.substr(0, stopped.size() / 2)},
        {"fields-missing.rec", stopped.substr(0, stopped.find("castle-house"))},
    };
    bool written = true;
    for (const auto& [name, text] : records) {
        // Writing comes before the test of written, so one failure doesn't skip the remaining
        // seeds.
        written = writeSampleFile((base / name).string(), bytesOf(text)) && written;
    }
    return written;
}
