#pragma once
// The readers that take a file name get the fuzz input as a file of its own
// in the temporary folder, one per process, removed again after each run;
// those that look for a file by name in a folder get a folder of their own.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

class FuzzInputFile {
public:
    FuzzInputFile(const std::string& target, const uint8_t* data, size_t size, const std::string& extension = "")
        : FuzzInputFile(AtPath{}, (std::filesystem::temp_directory_path() / (target + "." + std::to_string(getpid()) + extension))
                            .string(),
                        data, size)
    {
    }
    ~FuzzInputFile() { std::remove(name_.c_str()); }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    // The input as the file of that name in the target's folder (made when
    // missing), which holds nothing else.
    static FuzzInputFile inFolder(const std::string& target, const std::string& fileName, const uint8_t* data,
                                  size_t size)
    {
        const std::filesystem::path folder = processFolder(target);
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        return FuzzInputFile(AtPath{}, (folder / fileName).string(), data, size);
    }
    // The target's folder of this process.
    static std::filesystem::path processFolder(const std::string& target)
    {
        return std::filesystem::temp_directory_path() / (target + "." + std::to_string(getpid()));
    }

    bool written() const { return written_; }
    const std::string& name() const { return name_; }

private:
    struct AtPath {};
    FuzzInputFile(AtPath, std::string name, const uint8_t* data, size_t size) : name_(std::move(name))
    {
        if (std::FILE* file = std::fopen(name_.c_str(), "wb")) {
            written_ = std::fwrite(data, 1, size, file) == size;
            written_ = std::fclose(file) == 0 && written_;
        }
    }

    std::string name_;
    bool written_ = false;
};
