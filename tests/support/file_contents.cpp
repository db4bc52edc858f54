/*
 * Moves whole files between disk and memory in binary mode, so no line ending is translated; the
 * folder reader and the byte-vector writer build on the string versions.
 */
#include "support/file_contents.h"

#include <fstream>
#include <iterator>

std::vector<uint8_t> readFileBytes(const std::filesystem::path& file)
{
    // When the file does not open, the stream iterator equals the end iterator at once, so the
    // result is empty.
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& file, std::string_view bytes)
{
    // A bare name such as "a.txt" has no parent path, so there is no folder to make.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    writeFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::map<std::string, std::string> readFolder(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Subfolders are not descended into.
        contents[entry.path().filename().string()] = readFile(entry.path());
    }
    return contents;
}
