/*
 * Keeps one release's client folder and decides whether the files in it can be used. The folder is
 * taken from the settings on construction, tested by hasValidClientFiles, replaced through
 * askClientPath when the test fails, and written back by saveClientPath. It is held with its
 * trailing separator, since file names are appended to it directly.
 */
#include "files/client_release.h"

#include "model/file_read_handle.h"
#include "model/folders.h"
#include "model/program_folders.h"
#include "model/reporter.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr char separator = '/';

// The first four bytes of a file as a little-endian value; false when the
// file cannot be opened or is shorter.
bool readSignature(const std::string& fileName, uint32_t& signature)
{
    FileReadHandle file(fileName);
    return file.isOk() && file.getU32(signature);
}

} // namespace

ClientRelease::ClientRelease(int id, std::string name, std::string dataFolder, SettingId clientFolderSetting)
    : id_(id), name_(std::move(name)), dataFolder_(std::move(dataFolder)), clientFolderSetting_(clientFolderSetting)
{
    setClientPath(settings().getString(clientFolderSetting_));
}

void ClientRelease::setClientPath(const std::string& pathText)
{
    // "/games/client/" is kept whole, "/games/client" gives "/games/", and "client" gives the
    // empty folder.
    const size_t lastSeparator = pathText.rfind(separator);
    clientFolder_ = lastSeparator == std::string::npos ? std::string() : pathText.substr(0, lastSeparator + 1);
}

std::string ClientRelease::getDataPath() const
{
    return getDataDirectory() + dataFolder_ + separator;
}

std::string ClientRelease::getLocalDataPath() const
{
    const std::string folder = getLocalDataDirectory() + dataFolder_ + separator;
    createFolders(folder);
    return folder;
}

bool ClientRelease::hasValidClientFiles() const
{
    std::error_code error;
    if (clientFolder_.empty() || !std::filesystem::is_directory(clientFolder_, error)) {
        return false;
    }
    const std::string datFile = clientFolder_ + "Tibia.dat";
    const std::string sprFile = clientFolder_ + "Tibia.spr";
    if (!std::filesystem::exists(datFile, error) || !std::filesystem::exists(sprFile, error)) {
        return false;
    }
    // With the setting off, the presence of both files is enough and their content is not looked
    // at.
    if (!settings().getBoolean(SettingId::CHECK_SIGNATURES)) {
        return true;
    }
    Signature found;
    if (!readSignature(datFile, found.first) || !readSignature(sprFile, found.second)) {
        return false;
    }
    // The two values must match as one pair: a Tibia.dat from one accepted pair with a Tibia.spr
    // from another is refused. A release without signatures accepts nothing here.
    return std::find(signatures_.begin(), signatures_.end(), found) != signatures_.end();
}

bool ClientRelease::askClientPath()
{
    // The test comes first, so a folder that is already valid brings up no dialog and is simply
    // saved.
    while (!hasValidClientFiles()) {
        reporter().popupDialog("Error",
                                "Could not locate Tibia.dat and/or Tibia.spr, please navigate to your Tibia " + name_ +
                                    " installation folder.",
                                DIALOG_STYLE_OK);
        const std::string chosen = reporter().chooseDirectory("Select Tibia directory...", "");
        if (chosen.empty()) {
            // Cancelling leaves before the save, so this call writes nothing to the settings.
            return false;
        }
        clientFolder_ = withTrailingSeparator(chosen);
    }
    saveClientPath();
    return true;
}

void ClientRelease::saveClientPath() const
{
    settings().setString(clientFolderSetting_, clientFolder_);
}
