#pragma once
// The editor's side of its map documents: they ask it which client release
// is loaded, to close every map before another release loads, to load one,
// and to redo the titles. Start-up installs it.
#include "editing/map_document_host.h"

class Workbench;

class WorkbenchDocumentHost : public MapDocumentHost {
public:
    // The host answers for that Workbench, which outlives it.
    explicit WorkbenchDocumentHost(Workbench& bench) : bench_(bench) {}

    int loadedClientReleaseId() const override;
    bool isKnownClientRelease(int id) const override;
    bool findClientFiles(int id, std::string& error) override;
    bool closeAllMaps() override;
    bool loadClientRelease(int id, std::string& error, std::vector<std::string>& warnings, bool force) override;
    void updateTitles() override;
    void lockRendering() override;
    void unlockRendering() override;

private:
    Workbench& bench_;
};
