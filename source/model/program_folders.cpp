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

std::string getDataDirectory()
{
    const std::string configured = settings().getString(SettingId::DATA_DIRECTORY);
    if (!configured.empty()) {
        return withTrailingSeparator(configured);
    }
    return getExecDirectory() + "data/";
}

std::string getExtensionsDirectory()
{
    const std::string configured = settings().getString(SettingId::EXTENSIONS_DIRECTORY);
    if (!configured.empty()) {
        return withTrailingSeparator(configured);
    }
    return getExecDirectory() + "extensions/";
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
