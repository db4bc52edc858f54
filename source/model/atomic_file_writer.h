#pragma once
// Replaces a file's contents so that it is never left half-written: the bytes
// go to a new file beside it, which is flushed to disk and then renamed over
// the old one. A failure leaves the old file as it was.
//
// A target that is a symbolic link is followed: the file it points to is
// replaced and the link stays. A target that exists and is not a regular
// file (a folder, a device, a FIFO) is refused. The new file has the old
// file's permissions, or those the process's file-creation mask gives a new
// file.
#include <string>

// Creates the missing parent folders. False, with the reason in errorText,
// when the file could not be written.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& errorText);

// The file a write to the path reaches: the path with every symbolic link
// of its last part followed. False, with the reason, when the links loop or
// what they name exists and is not a regular file.
bool resolveWriteTarget(const std::string& path, std::string& resolved, std::string& errorText);

// Flushes a folder's entries (the names renamed or removed in it) to disk.
bool flushFolder(const std::string& folder, std::string& errorText);
// The folder part of a file path ("." for a bare name).
std::string folderOf(const std::string& path);

// The new file that is to take a target's place, for writers that need more
// than one call or that must replace several files together: it is written
// under a temporary name beside the target and renamed over the target by
// commit. One that is never committed is removed, and the target stays.
class ReplacementFile {
public:
    ReplacementFile() = default;
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the empty temporary file beside the file the target names
    // (following links). False, with the reason, when the folder cannot take
    // it (it is not created here), the target is not a regular file, or it
    // exists and may not be written.
    bool create(const std::string& target, std::string& errorText);
    // The temporary file's name, for writers that open a file by name.
    const std::string& path() const { return temporary_; }
    // The file that is replaced: the target with its links followed.
    const std::string& target() const { return target_; }
    // Appends the bytes to the temporary file.
    bool write(const std::string& bytes, std::string& errorText);
    // Flushes the temporary file to disk, whoever wrote it, and closes it;
    // false when the flush or the close failed. Done once; later calls
    // answer the first result.
    bool finish(std::string& errorText);
    // Whether the target's place can take a file (it is not a folder), so
    // that files replaced together can be checked before the first moves.
    bool canReplaceTarget(std::string& errorText) const;
    // Renames the finished temporary file over the target; the folder is not
    // flushed.
    bool moveIntoPlace(std::string& errorText);
    // finish, moveIntoPlace and a flush of the target's folder.
    bool commit(std::string& errorText);

private:
    void discard();

    std::string target_;
    std::string temporary_;
    int descriptor_ = -1;
    bool finished_ = false;
    bool finishedWell_ = false;
    bool moved_ = false;
};
