#pragma once
// What a client release's load needs of the editing layer, which owns the
// brushes and materials: reading materials.xml and the extension files,
// making the built-in brushes and the creature tilesets, and emptying it all
// again. The editing layer installs its hook; while none is installed these
// steps of a load do nothing.
#include <string>
#include <vector>

class ReleaseMaterialsHook {
public:
    virtual ~ReleaseMaterialsHook() = default;

    // Reads the data folder's materials.xml. False with the error text set
    // when it could not be read: the load goes on with a warning.
    virtual bool loadMaterials(const std::string& fileName, std::string& error, std::vector<std::string>& warnings) = 0;
    // Reads every extension file of the folder; its outcome does not matter
    // to the load.
    virtual void loadExtensions(const std::string& folder, std::string& error, std::vector<std::string>& warnings) = 0;
    // Makes the built-in brushes and the creature tilesets.
    virtual void finishLoading() = 0;
    // Forgets every brush reference (current, previous and built-in) and
    // empties the materials and the brush registry, before the item types go.
    virtual void unload() = 0;
};

// The installed hook; none when the editing layer installed nothing.
ReleaseMaterialsHook* releaseMaterialsHook();
// Installs a hook that outlives its installation; nullptr removes it.
void installReleaseMaterialsHook(ReleaseMaterialsHook* hook);
