#pragma once
// MaterialExtension: one extension file of the extensions folder: who made
// it, what it is, and the client releases it is meant for.
#include <cstdint>
#include <string>
#include <vector>

class MaterialExtension {
public:
    MaterialExtension(std::string name, std::string author, std::string description)
        : name(std::move(name)), author(std::move(author)), description(std::move(description))
    {
    }

    // Appends the release ids one release name of the "client" attribute
    // stands for: from 8.20 on a name also stands for every later release.
    void parseVersion(const std::string& text);
    // An entry for every release (0) or for this one.
    bool supportsVersion(int clientReleaseId) const;
    // "None", "All", or the releases' names as a list ("8.40, 8.50 and 8.60").
    std::string describeVersions() const;

    std::string name;
    std::string author;
    std::string description;
    // 0 stands for every release; duplicates stay.
    std::vector<uint16_t> clientReleases;
};
