/*
 * Opens first and then examines the descriptor, not the path, so the file that was checked is the
 * one handed back.
 */
#include "model/regular_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int openRegularFileForReading(const std::string& path, RegularFileRefusal& refusal)
{
    // O_NONBLOCK lets the open of a FIFO without a writer return at once.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        refusal = errno == ENOENT || errno == ENOTDIR ? RegularFileRefusal::missing : RegularFileRefusal::unreadable;
        return -1;
    }
    struct stat status {};
    refusal = RegularFileRefusal::none;
    if (::fstat(descriptor, &status) != 0) {
        refusal = RegularFileRefusal::unreadable;
    } else if (S_ISDIR(status.st_mode)) {
        refusal = RegularFileRefusal::folder;
    } else if (!S_ISREG(status.st_mode)) {
        refusal = RegularFileRefusal::notRegular;
    } else {
        // Blocking reads are restored by clearing that one flag and keeping the others.
        const int flags = ::fcntl(descriptor, F_GETFL);
        if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            refusal = RegularFileRefusal::unreadable;
        }
    }
    // A refused file is closed here, so the caller owns a descriptor only on success.
    if (refusal != RegularFileRefusal::none) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}
