#pragma once
// A whole sample client for one release: the client folder's Tibia.dat and
// Tibia.spr and the clients.xml that accepts their signatures, in one folder
// for the tests. The folder the editor runs on, with its data files, is
// written by writeSampleEditorFolder (sample_editor_folder.h).
#include <cstdint>
#include <string>
#include <vector>

// The signatures our sample files carry for a release. Every record layout
// of Tibia.dat is covered: 7.40 by the oldest, 7.60 by the one with pattern
// z but the old option bytes, 8.00 to 8.60 (old) by the middle one and 8.60
// by the newest.
struct SampleRelease {
    int id;
    const char* name;
    // The release's folder inside the editor's data folder, such as "860".
    const char* dataFolder;
    uint32_t datSignature;
    uint32_t sprSignature;
};

const std::vector<SampleRelease>& sampleReleases();
// The release with this id or name ("8.60", "20"); none when there is none.
const SampleRelease* findSampleRelease(const std::string& idOrName);
const SampleRelease* findSampleRelease(int id);

// Writes a clients.xml that lists the signatures of every sample release.
bool writeSampleClientsXml(const std::string& fileName);

// Writes the release's Tibia.dat and the Tibia.spr that goes with it into a
// folder (which must exist). highestItemId as for writeSampleClient.
bool writeSampleDatAndSpr(const std::string& folder, const SampleRelease& release, uint16_t highestItemId);

// Writes Tibia.dat, Tibia.spr, clients.xml and creatures.xml of a release into a folder
// (which must exist). highestItemId above the sample catalogue makes the
// Tibia.dat cover every client id up to it. False when a file cannot be
// written or the release is unknown.
bool writeSampleClient(const std::string& folder, int releaseId, uint16_t highestItemId = 0);
