/*
 * Turns the release names of an extension's "client" attribute into release ids through a fixed
 * table, then answers from those ids whether a release is supported and how the list reads. Id 0
 * acts as a wildcard in both answers, and an empty list supports nothing.
 */
#include "editing/material_extension.h"

#include <algorithm>
#include <initializer_list>

namespace {

struct VersionName {
    const char* text;
    // The arrays behind these lists live as long as the table only because its entries are
    // brace-initialized in place.
    std::initializer_list<uint16_t> ids;
};

const VersionName versionNames[] = {
    {"all", {0}},
    {"7.60", {3}},
    {"7.6", {3}},
    {"8.00", {7}},
    {"8.0", {7}},
    {"8.10", {8}},
    {"8.1", {8}},
    {"8.11", {8}},
    {"8.20", {10, 12, 15, 17, 20}},
    {"8.21", {10, 12, 15, 17, 20}},
    {"8.22", {10, 12, 15, 17, 20}},
    {"8.30", {10, 12, 15, 17, 20}},
    {"8.31", {10, 12, 15, 17, 20}},
    {"8.40", {12, 15, 17, 20}},
    {"8.50", {15, 17, 20}},
    {"8.54", {17, 20}},
    {"8.60", {20}},
};

// The display name of a release id in the extension list; empty for an id
// without one.
std::string releaseDisplayName(uint16_t id)
{
    switch (id) {
    case 1: return "7.40";
    case 3: return "7.60";
    case 7: return "8.00";
    case 8: return "8.10";
    case 10: return "8.20 & 8.30";
    case 12: return "8.40";
    case 15: return "8.50";
    case 17: return "8.54";
    case 20: return "8.60";
    default: return std::string();
    }
}

} // namespace

// The text must match a table entry exactly. An unknown name such as "8.42" adds nothing and gives
// no warning.
void MaterialExtension::parseVersion(const std::string& text)
{
    for (const VersionName& version : versionNames) {
        if (text == version.text) {
            clientReleases.insert(clientReleases.end(), version.ids.begin(), version.ids.end());
            return;
        }
    }
}

bool MaterialExtension::supportsVersion(int clientReleaseId) const
{
    return std::any_of(clientReleases.begin(), clientReleases.end(),
                       [clientReleaseId](uint16_t id) { return id == 0 || id == clientReleaseId; });
}

std::string MaterialExtension::describeVersions() const
{
    if (clientReleases.empty()) {
        return "None";
    }
    std::vector<std::string> names;
    for (const uint16_t id : clientReleases) {
        // A wildcard anywhere overrides the names gathered so far: ids 20 and 0 give "All".
        if (id == 0) {
            return "All";
        }
        names.push_back(releaseDisplayName(id));
    }
    std::string text = names.front();
    for (size_t index = 1; index < names.size(); ++index) {
        // With three names, index 1 gets ", " and index 2, the last, gets " and ".
        text += (index + 1 == names.size() ? " and " : ", ") + names[index];
    }
    return text;
}
