/*
 * Makes a uniquely named folder on construction and deletes it on destruction, ignoring cleanup
 * errors.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <stdexcept>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qiv-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real path only afterwards.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path sourceDirectory()
{
    return QIV_SOURCE_DIR;
}
