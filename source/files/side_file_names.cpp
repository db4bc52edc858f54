#include "files/side_file_names.h"

#include <wx/filename.h>

namespace {

std::string utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

} // namespace

std::string defaultSideFileName(const wxFileName& mapFile, const std::string& suffix)
{
    return utf8(mapFile.GetName()) + suffix;
}

std::string plainSideFileName(const std::string& name)
{
    std::string part;
    for (size_t start = 0; start <= name.size();) {
        const size_t end = std::min(name.find_first_of("/\\", start), name.size());
        part = name.substr(start, end - start);
        if (part == "..") {
            return std::string();
        }
        start = end + 1;
    }
    return part == "." ? std::string() : part;
}

bool isUsableSideFileName(const std::string& plainName, const wxFileName& mapFile,
                          const std::string& otherSideFile)
{
    return !plainName.empty() && plainName != utf8(mapFile.GetFullName()) && plainName != otherSideFile;
}

std::string sideFilePath(const wxFileName& mapFile, const std::string& sideFileName)
{
    return utf8(mapFile.GetPathWithSep()) + sideFileName;
}
