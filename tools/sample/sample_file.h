#pragma once
// Writing a generated file whole. Sample files and corpora have no earlier
// contents worth keeping, so a file is simply replaced.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// False when the file cannot be written.
bool writeSampleFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
bool writeSampleText(const std::filesystem::path& file, const std::string& text);
