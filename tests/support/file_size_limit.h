#pragma once
// A largest file size for this process, as a full disk would impose one:
// writes beyond it fail instead of raising a signal.
#include <sys/resource.h>

namespace FileSizeLimit {
void set(rlim_t bytes);
void lift();
} // namespace FileSizeLimit
