#pragma once
// A map-document host for tests: a release id that loads take effect on, a
// scripted answer for closing the other maps and for each release load, and
// a record of what the documents asked for. Installed for the lifetime of
// the object.
#include "editing/map_document_host.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ScriptedDocumentHost : public MapDocumentHost {
public:
    int loadedClientReleaseId() const override { return loadedRelease; }
    bool isKnownClientRelease(int id) const override { return knownReleases.count(id) != 0; }
    bool findClientFiles(int id, std::string& error) override;
    bool closeAllMaps() override;
    bool loadClientRelease(int id, std::string& error, std::vector<std::string>& warnings,
                           bool force) override;
    void updateTitles() override { ++titleUpdates; }
    void lockRendering() override { ++renderLock; }
    void unlockRendering() override { --renderLock; }

    int loadedRelease = 20;
    std::set<int> knownReleases = {1, 3, 7, 8, 10, 12, 15, 16, 17, 19, 20};
    // Releases whose load fails, with their error text.
    std::map<int, std::string> failingReleases;
    // Releases whose client files cannot be found, with the error text.
    std::map<int, std::string> releasesWithoutClient;
    std::vector<std::string> loadWarnings;
    bool closeAllMapsAnswer = true;

    std::vector<int> releaseLoads;
    int closeAllMapsCalls = 0;
    int titleUpdates = 0;
    int renderLock = 0;
};

class ScopedDocumentHost {
public:
    ScopedDocumentHost();
    ~ScopedDocumentHost();
    ScopedDocumentHost(const ScopedDocumentHost&) = delete;
    ScopedDocumentHost& operator=(const ScopedDocumentHost&) = delete;
    ScriptedDocumentHost* operator->() { return host_; }
    ScriptedDocumentHost& operator*() { return *host_; }

private:
    ScriptedDocumentHost* host_;
    std::unique_ptr<MapDocumentHost> previous_;
};
