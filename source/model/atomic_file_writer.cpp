#include "model/atomic_file_writer.h"

#include "model/folders.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// The new file keeps the permissions of the one it replaces.
mode_t permissionsFor(const std::string& path)
{
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        return existing.st_mode & 07777;
    }
    return 0644;
}

} // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& errorText)
{
    const std::filesystem::path target(path);
    if (target.has_parent_path()) {
        createFolders(target.parent_path().string());
    }
    ReplacementFile file;
    return file.create(path, errorText) && file.write(bytes, errorText) && file.commit(errorText);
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
        ::unlink(temporary_.c_str());
    }
}

bool ReplacementFile::create(const std::string& target, std::string& errorText)
{
    discard();
    // A file its owner made read-only is not replaced behind their back.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) {
        errorText = std::strerror(errno);
        return false;
    }
    target_ = target;
    temporary_ = target + ".XXXXXX";
    descriptor_ = ::mkstemp(temporary_.data());
    if (descriptor_ < 0) {
        errorText = std::strerror(errno);
        return false;
    }
    if (::fchmod(descriptor_, permissionsFor(target)) != 0) {
        errorText = std::strerror(errno);
        discard();
        return false;
    }
    return true;
}

bool ReplacementFile::write(const std::string& bytes, std::string& errorText)
{
    if (descriptor_ < 0 || !writeAll(descriptor_, bytes)) {
        errorText = std::strerror(descriptor_ < 0 ? EBADF : errno);
        return false;
    }
    return true;
}

bool ReplacementFile::canReplaceTarget(std::string& errorText) const
{
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        errorText = std::strerror(EISDIR);
        return false;
    }
    return true;
}

bool ReplacementFile::commit(std::string& errorText)
{
    if (descriptor_ < 0) {
        errorText = std::strerror(EBADF);
        return false;
    }
    // fsync covers every write to the file, through whichever descriptor.
    bool ok = ::fsync(descriptor_) == 0;
    int error = ok ? 0 : errno;
    if (::close(descriptor_) != 0 && ok) {
        ok = false;
        error = errno;
    }
    descriptor_ = -1;
    if (ok && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary_.c_str());
        errorText = std::strerror(error);
    }
    return ok;
}
