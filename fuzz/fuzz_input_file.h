#pragma once
// The readers that take a file name get the fuzz input as a file of its own
// in the temporary folder, one per process, removed again after each run.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

class FuzzInputFile {
public:
    FuzzInputFile(const std::string& target, const uint8_t* data, size_t size, const std::string& extension = "")
        : name_((std::filesystem::temp_directory_path() / (target + "." + std::to_string(getpid()) + extension))
                    .string())
    {
        if (std::FILE* file = std::fopen(name_.c_str(), "wb")) {
            written_ = std::fwrite(data, 1, size, file) == size;
            written_ = std::fclose(file) == 0 && written_;
        }
    }
    ~FuzzInputFile() { std::remove(name_.c_str()); }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    bool written() const { return written_; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    bool written_ = false;
};
