#pragma once
// What the targets over the sample client's data share: the sample map's
// item types with release 8.60 loaded, set up once a process; the sample
// items.otb, written once a process; and the check of a map that was read.
#include "fuzz_input_file.h"
#include "model/loaded_release.h"
#include "model/map.h"
#include "model/tile.h"
#include "sample/sample_items.h"
#include "sample/sample_map.h"

#include <libxml/xmlerror.h>

#include <filesystem>
#include <string>

constexpr int sampleFuzzRelease = 20;

inline void ignoreXmlMessage(void*, const char*, ...) {}

inline void prepareSampleMapTypes()
{
    static const bool prepared = [] {
        // Side files that are not there give messages that are only noise.
        xmlSetGenericErrorFunc(nullptr, ignoreXmlMessage);
        installSampleMapItemTypes();
        setLoadedClientReleaseId(sampleFuzzRelease);
        return true;
    }();
    (void)prepared;
}

// The sample items.otb of the release, in a folder of the target's own.
inline const std::string& sampleItemsFile(const std::string& target)
{
    static const std::string file = [&target] {
        const std::filesystem::path folder = FuzzInputFile::processFolder(target + "_items");
        std::filesystem::create_directories(folder);
        writeSampleItems(folder.string(), sampleFuzzRelease);
        return (folder / "items.otb").string();
    }();
    return file;
}

// Stops the run when a tile of the map that was read lies off the map.
inline void checkTilePositions(Map& map)
{
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        if (!it->getPosition().isValid()) {
            __builtin_trap();
        }
    }
}
