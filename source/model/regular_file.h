#pragma once
// Opening a file to read it only when it is a regular file. A FIFO or a
// device named as a file would block the open or the first read until some
// other program writes to it; the open never waits, and such a file is
// refused before anything is read.
#include <string>

enum class RegularFileRefusal { none, missing, folder, notRegular, unreadable };

// A descriptor open for reading (blocking reads, closed on exec) on the
// regular file; -1 with the reason set when the path is no such file.
int openRegularFileForReading(const std::string& path, RegularFileRefusal& refusal);
