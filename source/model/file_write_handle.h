#pragma once
// Plain binary writing of a whole file (the minimap bitmap).
#include "model/file_handle.h"

#include <cstddef>
#include <string>

class FileWriteHandle : public FileHandle {
public:
    // Opens for binary writing, truncating; error 1 when that fails.
    explicit FileWriteHandle(const std::string& name);
    ~FileWriteHandle() override;

    // Flushes and closes; a failed flush or close is error 4 and false.
    bool close() override;

    // Writes n bytes; a failed write is error 4 and false.
    bool addRaw(const void* bytes, size_t n);
};
