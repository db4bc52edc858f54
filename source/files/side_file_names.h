#pragma once
// The names of a map's house and spawn files. They always name a file in the
// map file's own folder: a name taken from a map file is cut down to its
// plain file name, and one that cannot be used safely is replaced.
#include "model/xml_helpers.h"

#include <string>

class IOMap;
class wxFileName;

enum class SideFile { house, spawn };

// The map file's name without extension followed by "-house.xml" or
// "-spawn.xml".
std::string defaultSideFileName(const wxFileName& mapFile, SideFile kind);

// The last part of a name that may carry folders (either separator); empty
// when the name climbs out of its folder (".."), has no file part or holds a
// control character (a NUL included).
std::string plainSideFileName(const std::string& name);

// The name a side file is read and written under: the plain form of the
// given name, or the default name when that is empty or would hit the map
// file, the other side file or the other side file's default name (where a
// side file of no usable name of its own would go). A given name that is
// not used is named in a warning.
std::string usableSideFileName(IOMap& io, SideFile kind, const std::string& name, const wxFileName& mapFile,
                               const std::string& otherSideFile);

// The folder of the map file with its volume and a trailing separator,
// followed by the side file's name.
std::string sideFilePath(const wxFileName& mapFile, const std::string& sideFileName);

// Reads a side file and answers its root element when it is named rootName;
// none when the file is missing, unreadable, not well-formed (each named in a
// warning of its own, with what went wrong) or has another root. The
// document keeps the tree alive.
xmlNodePtr readSideFileRoot(IOMap& io, SideFile kind, const std::string& path, const char* rootName,
                            XmlDocument& document);
