#pragma once
// The names of a map's house and spawn files. They always name a file in the
// map file's own folder: a name taken from a map file is cut down to its
// plain file name, and one that cannot be used safely is replaced.
#include <string>

class wxFileName;

// The map file's name without extension followed by the suffix
// ("-house.xml", "-spawn.xml").
std::string defaultSideFileName(const wxFileName& mapFile, const std::string& suffix);

// The last part of a name that may carry folders (either separator); empty
// when the name climbs out of its folder ("..") or has no file part.
std::string plainSideFileName(const std::string& name);

// Whether a plain side-file name may be used beside the map file: not empty
// and neither the map file's own name nor the other side file's name.
bool isUsableSideFileName(const std::string& plainName, const wxFileName& mapFile,
                          const std::string& otherSideFile);

// The folder of the map file with its volume and a trailing separator,
// followed by the side file's name.
std::string sideFilePath(const wxFileName& mapFile, const std::string& sideFileName);
