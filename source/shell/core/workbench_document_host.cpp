/*
 * Passes the documents' requests on to the given Workbench or to the libraries' release functions,
 * and keeps nothing but the reference.
 */
#include "shell/core/workbench_document_host.h"

#include "files/client_data_loading.h"
#include "files/client_release_table.h"
#include "model/loaded_release.h"
#include "model/render_lock.h"
#include "shell/core/workbench.h"

int WorkbenchDocumentHost::loadedClientReleaseId() const
{
    return getLoadedClientReleaseId();
}

bool WorkbenchDocumentHost::isKnownClientRelease(int id) const
{
    // Known means listed in the release table; whether the client's files can be found is a
    // separate question for findClientFiles.
    return ClientReleaseTable::findById(id) != nullptr;
}

bool WorkbenchDocumentHost::findClientFiles(int id, std::string& error)
{
    return findClientReleaseFiles(id, error);
}

bool WorkbenchDocumentHost::closeAllMaps()
{
    return bench_.maps().closeAllMaps();
}

bool WorkbenchDocumentHost::loadClientRelease(int id, std::string& error, std::vector<std::string>& warnings,
                                              bool force)
{
    // Goes through the Workbench, not straight to the library, so that the palettes and the
    // minimap are taken down and put up around the load.
    return bench_.loadClientRelease(id, error, warnings, force);
}

void WorkbenchDocumentHost::updateTitles()
{
    bench_.maps().updateTitles();
}

void WorkbenchDocumentHost::lockRendering()
{
    raiseRenderLock();
}

void WorkbenchDocumentHost::unlockRendering()
{
    lowerRenderLock();
}
