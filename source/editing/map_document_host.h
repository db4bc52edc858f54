#pragma once
// What a map document needs of the editor around it: which client release is
// loaded, closing every open map before another release is loaded, loading
// a release, the tab titles and the lock that stops the map views drawing.
// The editor installs its own; without one, documents run on their own with
// no release switching (tools, benchmarks).
#include <memory>
#include <string>
#include <vector>

class MapDocumentHost {
public:
    virtual ~MapDocumentHost() = default;

    // 0 when no release is loaded.
    virtual int loadedClientReleaseId() const = 0;
    // Whether a release of that id exists at all.
    virtual bool isKnownClientRelease(int id) const = 0;
    // Whether the release's client files can be found, asking the user for
    // the client folder when they cannot; false with the reason in the error
    // text. Asked before any map is closed for a switch of release.
    virtual bool findClientFiles(int id, std::string& error) = 0;
    // Closes every map tab, asking to save changed maps; false when the user
    // cancelled and maps stay open.
    virtual bool closeAllMaps() = 0;
    // True when the release is loaded afterwards; a failure says why in the
    // error text. The warnings of the readers are appended.
    virtual bool loadClientRelease(int id, std::string& error, std::vector<std::string>& warnings,
                                   bool force) = 0;
    virtual void updateTitles() = 0;
    virtual void lockRendering() = 0;
    virtual void unlockRendering() = 0;
};

MapDocumentHost& mapDocumentHost();
// Installs a host and hands the previous one back.
std::unique_ptr<MapDocumentHost> setMapDocumentHost(std::unique_ptr<MapDocumentHost> host);
