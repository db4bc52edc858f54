/*
 * Reads binary data through the stream the constructor opened. The integer getters and the raw
 * reads fetch their bytes through readExactly, and the integers are then assembled as
 * little-endian. Among the reads, only getRaw records an error; the others report failure by their
 * return value alone.
 */
#include "model/file_read_handle.h"

#include "model/little_endian.h"

FileReadHandle::FileReadHandle(const std::string& name)
{
    if (open(name, "rb")) {
        fileSize = measureSize(0);
    }
}

bool FileReadHandle::close()
{
    fileSize = 0;
    return FileHandle::close();
}

bool FileReadHandle::readExactly(void* buffer, size_t n)
{
    // A null stream answers false before fread is reached. A short read has still consumed the
    // bytes that were left, so the position moves although the call fails.
    return file && std::fread(buffer, 1, n, file) == n;
}

bool FileReadHandle::getU8(uint8_t& value)
{
    uint8_t byte;
    if (!readExactly(&byte, 1)) {
        return false;
    }
    value = byte;
    return true;
}

bool FileReadHandle::getU16(uint16_t& value)
{
    uint8_t bytes[2];
    if (!readExactly(bytes, 2)) {
        return false;
    }
    value = littleEndianU16(bytes);
    return true;
}

bool FileReadHandle::getU32(uint32_t& value)
{
    uint8_t bytes[4];
    if (!readExactly(bytes, 4)) {
        return false;
    }
    value = littleEndianU32(bytes);
    return true;
}

bool FileReadHandle::getRaw(void* buffer, size_t n)
{
    if (!readExactly(buffer, n)) {
        error = FILE_READ_ERROR;
        return false;
    }
    return true;
}

bool FileReadHandle::skip(size_t n)
{
    // fseek can succeed past the end of a file, so true does not promise that bytes follow; the
    // next read tells.
    return file && std::fseek(file, static_cast<long>(n), SEEK_CUR) == 0;
}

bool FileReadHandle::seek(size_t offset)
{
    return file && std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
}

size_t FileReadHandle::tell() const
{
    return position();
}
