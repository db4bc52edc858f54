#pragma once
// Whole files for tests: what a file holds, and a file made to hold given
// bytes.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Every file directly in the folder, by name, with its bytes.
std::map<std::string, std::string> readFolder(const std::filesystem::path& folder);

// Empty when the file cannot be read.
std::vector<uint8_t> readFileBytes(const std::filesystem::path& file);
std::string readFile(const std::filesystem::path& file);

// Replaces the file with the bytes, making its missing folders first.
void writeFile(const std::filesystem::path& file, std::string_view bytes);
void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
