#include "files/save_recovery_record.h"

#include "files/dated_copy.h"
#include "model/atomic_file_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/stat.h>

namespace {

constexpr char recordFileName[] = "saving";

// The one character a backup's name has beyond its file's.
constexpr char backupMark = '~';

// The first field of a record of this form; a record of the older
// three-line form cannot start with it, as a path holds no NUL.
const std::string formMark = std::string("qiv-save-record", 15) + '\0' + "2";
constexpr char completeMark[] = "complete";
constexpr char keepMark[] = "keep-dated-copies";

bool exists(const std::string& path)
{
    struct stat found {};
    return !path.empty() && ::lstat(path.c_str(), &found) == 0;
}

std::string withoutBackupMark(const std::string& backup)
{
    return backup.size() > 1 && backup.back() == backupMark ? backup.substr(0, backup.size() - 1) : std::string();
}

// The name a temporary file beside the file gets: its name, a dot and six
// more characters.
bool isTemporaryNameOf(const std::string& temporary, const std::string& file)
{
    return !file.empty() && temporary.size() == file.size() + 7 && temporary.compare(0, file.size(), file) == 0 &&
           temporary[file.size()] == '.';
}

std::vector<RecordedFile*> filesOf(SaveRecoveryRecord& record)
{
    return {&record.map, &record.house, &record.spawn};
}

std::vector<const RecordedFile*> filesOf(const SaveRecoveryRecord& record)
{
    return {&record.map, &record.house, &record.spawn};
}

SaveRecoveryRecord parseLines(const std::string& text)
{
    SaveRecoveryRecord record;
    std::istringstream lines(text);
    for (RecordedFile* file : filesOf(record)) {
        std::getline(lines, file->backup);
        if (!file->backup.empty() && file->backup.back() == '\r') {
            file->backup.pop_back();
        }
        // No path holds a NUL: such a line names no file.
        if (file->backup.find('\0') != std::string::npos) {
            file->backup.clear();
        }
        file->target = withoutBackupMark(file->backup);
    }
    return record;
}

std::vector<std::string> splitAtNul(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1) {
        fields.push_back(text.substr(start, end - start));
    }
    return fields;
}

class Recovery {
public:
    Recovery(const std::string& date, SaveRecovery& outcome) : date_(date), outcome_(outcome) {}

    void keepOldFile(const RecordedFile& file) const;
    void keepNewFile(const RecordedFile& file, bool keepDatedCopies) const;

private:
    void keepAsCopy(const std::string& from, const std::string& original) const
    {
        std::string copy;
        std::string problem;
        if (moveToDatedCopy(from, original, date_, copy, problem)) {
            outcome_.keptCopies.push_back(copy);
        } else {
            outcome_.warnings.push_back(problem);
        }
    }
    void rename(const std::string& from, const std::string& to) const
    {
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            outcome_.warnings.push_back("Could not restore " + to + " from " + from + ": " + std::strerror(errno));
        }
    }

    const std::string& date_;
    SaveRecovery& outcome_;
};

// The old file goes back under its name; what of the new file was written
// is kept beside it as a dated copy.
void Recovery::keepOldFile(const RecordedFile& file) const
{
    const bool oldFileMoved = exists(file.backup);
    // The new file stands at the target once it moved: after the old one
    // became its backup, or where no old file stood.
    const bool newFileMoved =
        exists(file.target) && (oldFileMoved || (file.backup.empty() && !file.staged.empty() && !exists(file.staged)));
    if (newFileMoved) {
        keepAsCopy(file.target, file.target);
    }
    if (oldFileMoved && file.target == withoutBackupMark(file.backup)) {
        rename(file.backup, file.target);
    }
    if (exists(file.staged)) {
        keepAsCopy(file.staged, file.target);
    }
    if (exists(file.earlierBackup) && !exists(file.backup)) {
        rename(file.earlierBackup, file.backup);
    }
}

// The new file stays under its name; the old one is settled as the save
// would have settled it.
void Recovery::keepNewFile(const RecordedFile& file, bool keepDatedCopies) const
{
    if (exists(file.backup)) {
        if (keepDatedCopies) {
            keepAsCopy(file.backup, file.target);
        } else {
            std::remove(file.backup.c_str());
        }
    }
    for (const std::string* leftover : {&file.staged, &file.earlierBackup}) {
        if (exists(*leftover)) {
            std::remove(leftover->c_str());
        }
    }
}

} // namespace

std::string saveRecoveryRecordPath(const std::string& userDataFolder)
{
    return userDataFolder + recordFileName;
}

std::string saveRecoveryRecordText(const SaveRecoveryRecord& record)
{
    std::string text = formMark + '\0' + (record.complete ? completeMark : "") + '\0' +
                       (record.keepDatedCopies ? keepMark : "") + '\0';
    for (const RecordedFile* file : filesOf(record)) {
        for (const std::string* field : {&file->target, &file->backup, &file->staged, &file->earlierBackup}) {
            text += *field + '\0';
        }
    }
    return text;
}

SaveRecoveryRecord parseSaveRecoveryRecord(const std::string& text)
{
    if (text.compare(0, formMark.size() + 1, formMark + '\0') != 0) {
        return parseLines(text);
    }
    const std::vector<std::string> fields = splitAtNul(text.substr(formMark.size() + 1));
    SaveRecoveryRecord record;
    if (fields.size() != 2 + 3 * 4) {
        return record;
    }
    record.complete = fields[0] == completeMark;
    record.keepDatedCopies = fields[1] == keepMark;
    std::size_t index = 2;
    for (RecordedFile* file : filesOf(record)) {
        for (std::string* field : {&file->target, &file->backup, &file->staged, &file->earlierBackup}) {
            *field = fields[index++];
        }
        // Only names the save gives are taken: a "~" name beside the target
        // for its backup, a temporary name beside the file it stands in for.
        if (!file->backup.empty() && withoutBackupMark(file->backup) != file->target) {
            file->backup.clear();
        }
        if (!isTemporaryNameOf(file->staged, file->target)) {
            file->staged.clear();
        }
        if (file->backup.empty() || !isTemporaryNameOf(file->earlierBackup, file->backup)) {
            file->earlierBackup.clear();
        }
    }
    return record;
}

bool writeSaveRecoveryRecord(const std::string& path, const SaveRecoveryRecord& record, std::string& errorText)
{
    return writeFileAtomically(path, saveRecoveryRecordText(record), errorText);
}

std::optional<SaveRecoveryRecord> readSaveRecoveryRecord(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return parseSaveRecoveryRecord(text);
}

std::optional<SaveRecoveryRecord> takeSaveRecoveryRecord(const std::string& path)
{
    std::optional<SaveRecoveryRecord> record = readSaveRecoveryRecord(path);
    if (record) {
        std::remove(path.c_str());
    }
    return record;
}

SaveRecovery recoverInterruptedSave(const SaveRecoveryRecord& record, const std::string& date)
{
    SaveRecovery outcome;
    const Recovery recovery(date, outcome);
    for (const RecordedFile* file : filesOf(record)) {
        if (file->target.empty()) {
            continue;
        }
        if (record.complete) {
            recovery.keepNewFile(*file, record.keepDatedCopies);
        } else {
            recovery.keepOldFile(*file);
        }
    }
    if (record.complete || !record.map.backup.empty()) {
        outcome.mapFile = record.map.target;
    }
    return outcome;
}

void removeRecordLeftovers(const std::string& userDataFolder)
{
    const std::string record = saveRecoveryRecordPath(userDataFolder);
    std::error_code error;
    std::vector<std::filesystem::path> leftovers;
    for (std::filesystem::directory_iterator entry(userDataFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (isTemporaryNameOf(entry->path().string(), record)) {
            leftovers.push_back(entry->path());
        }
    }
    for (const std::filesystem::path& leftover : leftovers) {
        std::filesystem::remove(leftover, error);
    }
}
