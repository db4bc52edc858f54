/*
 * Converts paths between byte strings and toolkit strings through one shared converter, and
 * compares files by their identity or, failing that, by the normal form of their paths.
 */
#include "model/path_text.h"

#include <wx/strconv.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

wxMBConv& lossless()
{
    // MAP_INVALID_UTF8_TO_PUA puts a stray byte such as 0xE9 into the private use area, from which
    // the way back recovers it.
    static wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}

} // namespace

wxString pathToWxString(const std::string& path)
{
    return wxString(path.data(), lossless(), path.size());
}

std::string pathFromWxString(const wxString& path)
{
    const wxScopedCharBuffer bytes = path.mb_str(lossless());
    return std::string(bytes.data(), bytes.length());
}

std::string absolutePath(const std::string& path)
{
    if (path.empty()) {
        return path;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

bool isSameFile(const std::string& first, const std::string& second)
{
    struct stat firstStatus {};
    struct stat secondStatus {};
    // Both files must exist for this test; stat follows links, so a symbolic link and its target
    // count as the same file.
    if (::stat(first.c_str(), &firstStatus) == 0 && ::stat(second.c_str(), &secondStatus) == 0) {
        return firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
    }
    return absolutePath(first) == absolutePath(second);
}

void usePathFormForToolkitFileNames()
{
    // The toolkit keeps this pointer, so it has to be the static converter.
    wxConvFileName = &lossless();
}
