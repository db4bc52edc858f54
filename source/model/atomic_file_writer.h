#pragma once
// Replaces a file's contents so that it is never left half-written: the bytes
// go to a new file beside it, which is flushed to disk and then renamed over
// the old one. A failure leaves the old file as it was.
#include <string>

// Creates the missing parent folders. False, with the reason in errorText,
// when the file could not be written.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& errorText);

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

    // Creates the empty temporary file in the target's folder, with the
    // permissions of the file it replaces. False, with the reason, when the
    // folder cannot take it (it is not created here) or the target exists
    // and may not be written.
    bool create(const std::string& target, std::string& errorText);
    // The temporary file's name, for writers that open a file by name.
    const std::string& path() const { return temporary_; }
    const std::string& target() const { return target_; }
    // Appends the bytes to the temporary file.
    bool write(const std::string& bytes, std::string& errorText);
    // Whether the target's place can take a file (it is not a folder), so
    // that files replaced together can be checked before the first moves.
    bool canReplaceTarget(std::string& errorText) const;
    // Flushes the temporary file to disk, whoever wrote it, and renames it
    // over the target.
    bool commit(std::string& errorText);

private:
    void discard();

    std::string target_;
    std::string temporary_;
    int descriptor_ = -1;
};
