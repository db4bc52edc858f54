#pragma once
// One game-client release the editor supports: its id, name and folders, the
// signatures of the Tibia.dat and Tibia.spr files clients.xml accepts for it,
// and the client folder the user pointed the editor to.
#include "model/settings.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ClientRelease {
public:
    // A pair of first 32-bit values: of Tibia.dat, then of Tibia.spr.
    using Signature = std::pair<uint32_t, uint32_t>;

    // The client folder comes from the release's settings slot.
    ClientRelease(int id, std::string name, std::string dataFolder, SettingId clientFolderSetting);

    int getId() const { return id_; }
    const std::string& getName() const { return name_; }
    SettingId getClientFolderSetting() const { return clientFolderSetting_; }
    const std::vector<Signature>& getSignatures() const { return signatures_; }
    void addSignature(Signature signature) { signatures_.push_back(signature); }

    // The client folder, ending in a path separator; empty when none is set.
    // Text without a trailing separator names its parent folder, as the part
    // after the last separator is taken for a file name.
    std::string getClientPath() const { return clientFolder_; }
    void setClientPath(const std::string& pathText);

    // The release's folder inside the data directory, ending in a separator.
    std::string getDataPath() const;
    // The release's folder inside the per-user data directory, ending in a
    // separator; created with its parents when missing.
    std::string getLocalDataPath() const;

    // The client folder holds Tibia.dat and Tibia.spr and, with
    // CHECK_SIGNATURES on, their first four bytes form a pair this release
    // accepts.
    bool hasValidClientFiles() const;
    // Asks the user for the client folder until it is valid (true, and the
    // folder is written to the settings) or the user cancels (false).
    bool askClientPath();
    // Writes the client folder into the release's settings slot.
    void saveClientPath() const;

private:
    int id_;
    std::string name_;
    std::string dataFolder_;
    SettingId clientFolderSetting_;
    std::vector<Signature> signatures_;
    std::string clientFolder_;
};
