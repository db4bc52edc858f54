// The program's folders: where the program lies, its data and extensions,
// and the user's own folder.
#include "model/program_folders.h"

#include "model/folders.h"
#include "model/settings.h"

#include <filesystem>
#include <system_error>

std::string getExecDirectory()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return withTrailingSeparator(std::filesystem::current_path(error).string());
    }
    return withTrailingSeparator(program.parent_path().string());
}

namespace {

// A configured folder counts only when it exists: a stale or mistyped value
// falls back to the folder beside the program instead of a folder of nothing.
std::string configuredFolder(SettingId setting)
{
    const std::string configured = settings().getString(setting);
    std::error_code error;
    if (configured.empty() || !std::filesystem::is_directory(configured, error)) {
        return {};
    }
    return withTrailingSeparator(configured);
}

} // namespace

std::string getDataDirectory()
{
    const std::string configured = configuredFolder(SettingId::DATA_DIRECTORY);
    return configured.empty() ? getExecDirectory() + "data/" : configured;
}

std::string getExtensionsDirectory()
{
    const std::string configured = configuredFolder(SettingId::EXTENSIONS_DIRECTORY);
    if (!configured.empty()) {
        return configured;
    }
    const std::string folder = getExecDirectory() + "extensions/";
    createFolders(folder);
    return folder;
}

std::string getLocalDirectory()
{
    const std::string folder = settings().isPortable()
        ? getDataDirectory() + "user/"
        : userDataFolder() + APPLICATION_FOLDER_NAME + "/";
    createFolders(folder);
    return folder;
}

std::string getLocalDataDirectory()
{
    const std::string folder = getLocalDirectory() + "data/";
    createFolders(folder);
    return folder;
}
