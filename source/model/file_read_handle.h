#pragma once
// Plain binary reading of a whole file (the client's data and sprite files):
// little-endian integers and raw blocks straight from the stream.
#include "model/file_handle.h"

#include <cstddef>
#include <cstdint>
#include <string>

class FileReadHandle : public FileHandle {
public:
    // Opens for binary reading; error 1 when that fails.
    explicit FileReadHandle(const std::string& name);

    bool close() override;

    // False when fewer bytes than asked remain; the value is then left as it was.
    bool getU8(uint8_t& value);
    bool getU16(uint16_t& value);
    bool getU32(uint32_t& value);
    // Reads n bytes; when fewer arrive, error 3 and false.
    bool getRaw(void* buffer, size_t n);

    // Moves n bytes forward, or to an absolute offset; true when the seek worked.
    bool skip(size_t n);
    bool seek(size_t offset);
    size_t tell() const;
    // The size in bytes taken when the file was opened.
    size_t size() const { return fileSize; }

private:
    bool readExactly(void* buffer, size_t n);

    size_t fileSize = 0;
};
