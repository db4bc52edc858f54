// Filling a Map from a map file: the one way a map document loads its map.
#include "files/iomap_otbm.h"
#include "model/map.h"
#include "model/tile.h"

#include <wx/filename.h>

bool Map::openFile(std::string path, bool showProgress)
{
    if (path == getPath()) {
        return true;
    }
    const wxFileName fileName(wxString::FromUTF8(path));
    IOMapOTBM io(getVersion());
    const bool loaded = io.loadMap(*this, fileName, showProgress);
    setVersion(io.version);
    setWarnings(io.getWarnings());
    setError(io.getError());
    if (!loaded) {
        return false;
    }
    clearChanged();
    setPath(fileName.GetFullPath().utf8_string());
    setName(fileName.GetFullName().utf8_string());
    return true;
}
