/*
 * Runs one IOMapOTBM load and hands its outcome to the map: version, warnings and error text are
 * stored whether or not it succeeds, while the path, name and cleared change mark follow only a
 * success.
 */
#include "files/map_open_file.h"

#include "files/iomap_otbm.h"
#include "model/map.h"
#include "model/path_text.h"
#include "model/tile.h"

#include <wx/filename.h>

bool openMapFile(Map& map, const std::string& path, bool showProgress)
{
    return openMapFile(map, path, showProgress, MapFileContext::ofProcess());
}

bool openMapFile(Map& map, const std::string& path, bool showProgress, const MapFileContext& context)
{
    // Compared as plain text, so another spelling of the same path loads.
    if (path == map.getPath()) {
        return true;
    }
    const wxFileName fileName(pathToWxString(path));
    IOMapOTBM io(map.getVersion(), context);
    const bool loaded = io.loadMap(map, fileName, showProgress);
    map.setVersion(io.version);
    map.setWarnings(io.getWarnings());
    map.setError(io.getError());
    if (!loaded) {
        return false;
    }
    map.clearChanged();
    map.setPath(pathFromWxString(fileName.GetFullPath()));
    map.setName(pathFromWxString(fileName.GetFullName()));
    return true;
}
