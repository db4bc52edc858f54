/*
 * Keeps the one host that map documents reach through mapDocumentHost(). A standalone host is made
 * at first use and serves until setMapDocumentHost() installs another. References from
 * mapDocumentHost() end with the host they name, so ask again after a swap.
 */
#include "editing/map_document_host.h"

#include "model/loaded_release.h"
#include "model/render_lock.h"

namespace {

// Without an editor around the documents: the Workbench's release stays as
// it is, and a document that needs another one cannot be made.
class StandaloneHost : public MapDocumentHost {
public:
    int loadedClientReleaseId() const override { return getLoadedClientReleaseId(); }
    bool isKnownClientRelease(int) const override { return true; }
    bool findClientFiles(int, std::string&) override { return true; }
    bool closeAllMaps() override { return true; }
    bool loadClientRelease(int id, std::string& error, std::vector<std::string>&, bool) override
    {
        // Only the release already loaded succeeds; force and the warnings are ignored.
        if (id == getLoadedClientReleaseId()) {
            return true;
        }
        error = "Couldn't load relevant data files";
        return false;
    }
    void updateTitles() override {}
    void lockRendering() override { raiseRenderLock(); }
    void unlockRendering() override { lowerRenderLock(); }
};

std::unique_ptr<MapDocumentHost>& installedHost()
{
    static std::unique_ptr<MapDocumentHost> host = std::make_unique<StandaloneHost>();
    return host;
}

} // namespace

MapDocumentHost& mapDocumentHost()
{
    return *installedHost();
}

std::unique_ptr<MapDocumentHost> setMapDocumentHost(std::unique_ptr<MapDocumentHost> host)
{
    std::unique_ptr<MapDocumentHost> previous = std::move(installedHost());
    // Null brings the standalone host back, so mapDocumentHost() can dereference the pointer
    // without a test.
    installedHost() = host ? std::move(host) : std::make_unique<StandaloneHost>();
    return previous;
}
