/*
 * Opens, measures and closes the stdio stream that derived handles read or write, and records
 * failures in the shared error code. A writer calls finishWriting before it reads the final error;
 * close() then finds no stream and only reports that code.
 */
#include "model/file_handle.h"

#include "model/regular_file.h"

#include <unistd.h>

FileHandle::~FileHandle()
{
    if (file) {
        std::fclose(file);
    }
}

bool FileHandle::close()
{
    if (file) {
        std::fclose(file);
        // Cleared so that neither a second close nor the destructor closes the same stream again.
        file = nullptr;
    }
    return error == FILE_NO_ERROR;
}

bool FileHandle::isOpen() const
{
    return file != nullptr;
}

bool FileHandle::isOk() const
{
    return isOpen() && error == FILE_NO_ERROR && !std::ferror(file);
}

std::string FileHandle::getErrorMessage() const
{
    switch (error) {
    case FILE_NO_ERROR:
        return "No error";
    case FILE_COULD_NOT_OPEN:
        return "Could not open file";
    case FILE_STRING_TOO_LONG:
        return "Too long string encountered";
    case FILE_READ_ERROR:
        return "Failed to read from file";
    case FILE_WRITE_ERROR:
        return "Failed to write to file";
    case FILE_SYNTAX_ERROR:
        return "Node file syntax error";
    case FILE_PREMATURE_END:
        return "File end encountered unexpectedly";
    }
    return "Unknown error";
}

bool FileHandle::open(const std::string& name, const char* mode)
{
    // File names are the system's bytes, which its open call takes as they are.
    if (mode[0] == 'r') {
        // A folder opens for reading too, but has no bytes and no sensible
        // size; a FIFO or a device would block the open or the reads.
        RegularFileRefusal refusal = RegularFileRefusal::none;
        const int descriptor = openRegularFileForReading(name, refusal);
        // On success the stream owns the descriptor; when fdopen fails it is still ours, and is
        // closed below.
        file = descriptor < 0 ? nullptr : ::fdopen(descriptor, mode);
        if (descriptor >= 0 && !file) {
            ::close(descriptor);
        }
    } else {
        file = std::fopen(name.c_str(), mode);
    }
    if (!file || std::ferror(file)) {
        error = FILE_COULD_NOT_OPEN;
        return false;
    }
    return true;
}

// Needs an open stream. A failed ftell answers -1, which becomes size 0 instead of a huge unsigned
// number.
size_t FileHandle::measureSize(long resumeAt)
{
    std::fseek(file, 0, SEEK_END);
    const long end = std::ftell(file);
    std::fseek(file, resumeAt, SEEK_SET);
    return end > 0 ? static_cast<size_t>(end) : 0;
}

size_t FileHandle::position() const
{
    if (!file) {
        return 0;
    }
    const long at = std::ftell(file);
    return at > 0 ? static_cast<size_t>(at) : 0;
}

void FileHandle::finishWriting()
{
    if (!file) {
        return;
    }
    // The stream's error flag also catches an earlier write that failed, even when this last flush
    // succeeds.
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    // A statement of its own, so that the stream is closed even after a failed flush.
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if ((!flushed || !closed) && error == FILE_NO_ERROR) {
        error = FILE_WRITE_ERROR;
    }
}
