/*
 * Replaces a file by writing the new contents to a temporary neighbour and renaming it over the
 * target, so a reader opening the path finds the old contents or the new, not a part. A
 * ReplacementFile goes through create, write, finish and moveIntoPlace in that order; commit runs
 * the steps from finish on and flushes the folder after the move. The descriptor and the flags
 * record how far it has come, and discard uses them to clean up whatever was left undone.
 */
#include "model/atomic_file_writer.h"

#include "model/folders.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// More links than this in a row are taken for a loop, as the system does.
constexpr int mostLinksFollowed = 40;

// A write may take only part of the bytes: if 6 of 10 go out, the next call offers 4 from offset
// 6. An interrupted call is repeated; after any other error errno is left for the caller to read.
bool writeAll(int fd, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// The process's file-creation mask, read without changing it where the
// system tells it.
mode_t creationMask()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "Umask:") {
            std::string octal;
            status >> octal;
            // The field is octal text: "0022" is read as 18, which is 022.
            return static_cast<mode_t>(std::stoul(octal, nullptr, 8));
        }
    }
    // umask reports the old mask only by setting a new one, so this fallback changes it briefly
    // and puts it back.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// A replaced file keeps its permissions; a new one gets what the mask leaves.
mode_t permissionsFor(const std::string& path)
{
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        // Drops the file type bits from the mode and keeps the permission, set-id and sticky bits.
        return existing.st_mode & 07777;
    }
    // With a mask of 022 this gives 0644.
    return 0666 & ~creationMask();
}

std::string notRegularFile(const std::string& path)
{
    return path + " is not a regular file";
}

} // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& errorText)
{
    const std::filesystem::path target(path);
    if (target.has_parent_path()) {
        createFolders(target.parent_path().string());
    }
    ReplacementFile file;
    // The first step to fail ends the chain, and the destructor then removes a temporary file that
    // was not moved.
    return file.create(path, errorText) && file.write(bytes, errorText) && file.commit(errorText);
}

// Follows links by hand, so that the rename later replaces the file at the end of the chain and
// not the link itself. A chain of 40 links still resolves; one more gives ELOOP.
bool resolveWriteTarget(const std::string& path, std::string& resolved, std::string& errorText)
{
    resolved = path;
    for (int links = 0; links <= mostLinksFollowed; ++links) {
        struct stat found {};
        if (::lstat(resolved.c_str(), &found) != 0) {
            // Nothing there yet: the write makes a new file.
            return true;
        }
        if (S_ISREG(found.st_mode)) {
            return true;
        }
        if (!S_ISLNK(found.st_mode)) {
            errorText = notRegularFile(resolved);
            return false;
        }
        // The size of a link is the length of its text, but some file systems, such as /proc,
        // report 0; the buffer then gets PATH_MAX bytes.
        std::string linked(static_cast<std::size_t>(found.st_size > 0 ? found.st_size : PATH_MAX), '\0');
        const ssize_t length = ::readlink(resolved.c_str(), linked.data(), linked.size());
        if (length < 0) {
            errorText = std::strerror(errno);
            return false;
        }
        // readlink adds no terminator and returns the count, so the string is cut to it.
        linked.resize(static_cast<std::size_t>(length));
        // A relative link counts from the folder that holds it, not from the working directory:
        // /a/b/map linked to ../c/map becomes /a/b/../c/map.
        resolved = !linked.empty() && linked.front() == '/' ? linked : folderOf(resolved) + "/" + linked;
    }
    errorText = std::strerror(ELOOP);
    return false;
}

// Flushing a file does not cover its name; a rename is sure to outlast a crash only once the
// folder is flushed too.
bool flushFolder(const std::string& folder, std::string& errorText)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        errorText = std::strerror(errno);
        return false;
    }
    const bool flushed = ::fsync(descriptor) == 0;
    if (!flushed) {
        // Read before close, which may change errno.
        errorText = std::strerror(errno);
    }
    ::close(descriptor);
    return flushed;
}

std::string folderOf(const std::string& path)
{
    // "/maps/a" gives "/maps", "/a" gives "/" and a bare "a" gives ".".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

ReplacementFile::~ReplacementFile()
{
    discard();
}

void ReplacementFile::discard()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    // After the move the temporary name no longer belongs to this object, so it is not unlinked.
    if (!temporary_.empty() && !moved_) {
        ::unlink(temporary_.c_str());
    }
    temporary_.clear();
    finished_ = false;
    finishedWell_ = false;
    moved_ = false;
}

bool ReplacementFile::create(const std::string& target, std::string& errorText)
{
    // Lets one object be used again: an unfinished earlier file is closed and removed first.
    discard();
    if (!resolveWriteTarget(target, target_, errorText)) {
        return false;
    }
    // A file its owner made read-only is not replaced behind their back.
    if (::access(target_.c_str(), F_OK) == 0 && ::access(target_.c_str(), W_OK) != 0) {
        errorText = std::strerror(errno);
        return false;
    }
    // The temporary file sits in the target's folder because rename cannot cross file systems.
    // mkstemp fills in the X's in place, so temporary_ then holds the real name.
    temporary_ = target_ + ".XXXXXX";
    descriptor_ = ::mkstemp(temporary_.data());
    if (descriptor_ < 0) {
        errorText = std::strerror(errno);
        // No file was made, so discard must find no name to unlink.
        temporary_.clear();
        return false;
    }
    // mkstemp creates the file for its owner alone, so the intended permissions are set here.
    if (::fchmod(descriptor_, permissionsFor(target_)) != 0) {
        errorText = std::strerror(errno);
        discard();
        return false;
    }
    return true;
}

bool ReplacementFile::write(const std::string& bytes, std::string& errorText)
{
    if (descriptor_ < 0 || !writeAll(descriptor_, bytes)) {
        // A negative descriptor means that create has not succeeded or finish has already closed
        // the file; errno would say nothing about that.
        errorText = std::strerror(descriptor_ < 0 ? EBADF : errno);
        return false;
    }
    return true;
}

bool ReplacementFile::finish(std::string& errorText)
{
    // A repeated call returns the first result without syncing again. The first error is not kept,
    // so a repeated failure reports EIO.
    if (finished_) {
        if (!finishedWell_) {
            errorText = std::strerror(EIO);
        }
        return finishedWell_;
    }
    if (descriptor_ < 0) {
        errorText = std::strerror(EBADF);
        return false;
    }
    // fsync covers every write to the file, through whichever descriptor.
    bool ok = ::fsync(descriptor_) == 0;
    int error = ok ? 0 : errno;
    // An error from close counts too, but does not hide an earlier one from fsync.
    if (::close(descriptor_) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // Cleared even if close failed, so that discard does not close the same number again.
    descriptor_ = -1;
    finished_ = true;
    finishedWell_ = ok;
    if (!ok) {
        errorText = std::strerror(error);
    }
    return ok;
}

bool ReplacementFile::canReplaceTarget(std::string& errorText) const
{
    // Checked again because the target may have changed since create; a missing target passes.
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        errorText = notRegularFile(target_);
        return false;
    }
    return true;
}

bool ReplacementFile::moveIntoPlace(std::string& errorText)
{
    // Only a file that was flushed and closed without error may take the target's place, and only
    // once.
    if (!finished_ || !finishedWell_ || moved_) {
        errorText = std::strerror(EBADF);
        return false;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        errorText = std::strerror(errno);
        return false;
    }
    moved_ = true;
    return true;
}

bool ReplacementFile::commit(std::string& errorText)
{
    // The flush must precede the rename, or a crash could leave the target's name on incomplete
    // contents. If only the folder flush fails, the result is false although the new file is
    // already in place.
    return finish(errorText) && canReplaceTarget(errorText) && moveIntoPlace(errorText) &&
           flushFolder(folderOf(target_), errorText);
}
