/*
 * Answers a document's requests from values the test sets beforehand. A release load is recorded
 * and its warnings handed over before its failure is looked up, so a failing load leaves both
 * traces too. ScopedDocumentHost puts the previous host back when it is destroyed.
 */
#include "scripted_document_host.h"

bool ScriptedDocumentHost::findClientFiles(int id, std::string& error)
{
    if (auto missing = releasesWithoutClient.find(id); missing != releasesWithoutClient.end()) {
        error = missing->second;
        return false;
    }
    return true;
}

bool ScriptedDocumentHost::closeAllMaps()
{
    ++closeAllMapsCalls;
    return closeAllMapsAnswer;
}

bool ScriptedDocumentHost::loadClientRelease(int id, std::string& error, std::vector<std::string>& warnings,
                                             bool)
{
    releaseLoads.push_back(id);
    warnings.insert(warnings.end(), loadWarnings.begin(), loadWarnings.end());
    if (auto failure = failingReleases.find(id); failure != failingReleases.end()) {
        error = failure->second;
        // A failed load leaves no release loaded.
        loadedRelease = 0;
        return false;
    }
    loadedRelease = id;
    return true;
}

ScopedDocumentHost::ScopedDocumentHost()
{
    auto host = std::make_unique<ScriptedDocumentHost>();
    // The raw pointer has to be taken before the move, which empties the unique_ptr.
    host_ = host.get();
    previous_ = setMapDocumentHost(std::move(host));
}

ScopedDocumentHost::~ScopedDocumentHost()
{
    setMapDocumentHost(std::move(previous_));
}
