/*
 * Writes raw blocks to a file opened by the constructor; once an error is recorded, addRaw writes
 * nothing more.
 */
#include "model/file_write_handle.h"

FileWriteHandle::FileWriteHandle(const std::string& name)
{
    open(name, "wb");
}

FileWriteHandle::~FileWriteHandle()
{
    // The answer is lost here; only an explicit close tells the caller of a failure.
    close();
}

bool FileWriteHandle::close()
{
    finishWriting();
    return error == FILE_NO_ERROR;
}

bool FileWriteHandle::addRaw(const void* bytes, size_t n)
{
    if (!file || error != FILE_NO_ERROR) {
        return false;
    }
    if (std::fwrite(bytes, 1, n, file) != n || std::ferror(file)) {
        error = FILE_WRITE_ERROR;
        return false;
    }
    return true;
}
