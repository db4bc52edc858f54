/*
 * Turns the side-file name a map gives into a path in the map's folder and opens the XML found
 * there. A name is first reduced to its last part, then checked against the map file and the other
 * side file, and replaced by a default on a clash. Joining it to the folder checks nothing, so the
 * name has to pass those checks beforehand.
 */
#include "files/side_file_names.h"

#include "files/iomap.h"
#include "model/path_text.h"

#include <wx/filename.h>

#include <algorithm>

std::string defaultSideFileName(const wxFileName& mapFile, SideFile kind)
{
    return pathFromWxString(mapFile.GetName()) + (kind == SideFile::house ? "-house.xml" : "-spawn.xml");
}

namespace {

bool isControlCharacter(char c)
{
    // Where char is signed, the bytes of a UTF-8 letter are negative and would count as below 0x20
    // without the cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// The name as a warning can show it: control characters as '?'.
std::string printable(std::string name)
{
    std::replace_if(name.begin(), name.end(), isControlCharacter, '?');
    return name;
}

} // namespace

std::string plainSideFileName(const std::string& name)
{
    // A NUL would cut the name short where the system takes it, and other
    // control characters name no file a user could see.
    if (std::any_of(name.begin(), name.end(), isControlCharacter)) {
        return std::string();
    }
    std::string part;
    // Running to start == size gives "data/" a last, empty part, so a bare folder yields no name;
    // "data/town.xml" yields "town.xml".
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

std::string usableSideFileName(IOMap& io, SideFile kind, const std::string& name, const wxFileName& mapFile,
                               const std::string& otherSideFile)
{
    const SideFile other = kind == SideFile::house ? SideFile::spawn : SideFile::house;
    const std::string plain = plainSideFileName(name);
    // For town.otbm, a house file named "town-spawn.xml" is refused even while the spawn file has
    // another name.
    if (!plain.empty() && plain != pathFromWxString(mapFile.GetFullName()) && plain != otherSideFile &&
        plain != defaultSideFileName(mapFile, other)) {
        return plain;
    }
    const std::string replacement = defaultSideFileName(mapFile, kind);
    // A map that gives no name gets the default silently.
    if (!name.empty()) {
        io.warning("The %s file name \"%s\" does not name a file beside the map, \"%s\" is used instead",
                   kind == SideFile::house ? "house" : "spawn", printable(name).c_str(), replacement.c_str());
    }
    return replacement;
}

std::string sideFilePath(const wxFileName& mapFile, const std::string& sideFileName)
{
    return pathFromWxString(mapFile.GetPathWithSep()) + sideFileName;
}

xmlNodePtr readSideFileRoot(IOMap& io, SideFile kind, const std::string& path, const char* rootName,
                            XmlDocument& document)
{
    std::string problem;
    document = readXmlFile(path, problem);
    if (!document) {
        io.warning("Could not read the %s file %s: %s", kind == SideFile::house ? "house" : "spawn", path.c_str(),
                   problem.c_str());
        return nullptr;
    }
    xmlNodePtr root = xmlDocGetRootElement(document.get());
    // Another root gives null without a warning, though the document stays loaded.
    return isXmlElement(root, rootName) ? root : nullptr;
}
