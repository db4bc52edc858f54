/*
 * Caps file size through the soft limit alone, so that lift() can raise it again up to the
 * untouched hard limit.
 */
#include "support/file_size_limit.h"

#include <csignal>

namespace FileSizeLimit {
void set(rlim_t bytes)
{
    // By default this signal ends the process; ignored, an oversized write fails with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

void lift()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
}
} // namespace FileSizeLimit
