/*
 * Finds the per-user folders and makes missing ones. The config and data folders come from an
 * environment variable or are built on homeFolder, which itself falls back from HOME to the
 * password database. Those paths end in a separator, so a name can be appended directly.
 */
#include "model/folders.h"

#include <filesystem>

#include <wx/stdpaths.h>

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string accountHome()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no size to suggest, hence the fixed size. The strings of the
    // entry point into this buffer, so it must live until the return has copied the path.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when no account matches; only found tells the two apart.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return "/";
}

// A desktop folder variable counts only when it holds an absolute path.
std::string folderFromEnvironment(const char* variable, const char* fallbackInHome)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') {
        return withTrailingSeparator(value);
    }
    return homeFolder() + fallbackInHome;
}

// The toolkit's standard paths without an application object, which the
// layers below the user interface do not have.
class StandardPaths : public wxStandardPaths {
public:
    StandardPaths() = default;
};

} // namespace

std::string withTrailingSeparator(std::string folder)
{
    // An empty folder becomes the root, "/".
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

bool createFolders(const std::string& folder)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return true;
    }
    std::filesystem::path partial;
    for (const std::filesystem::path& part : std::filesystem::path(folder)) {
        partial /= part;
        // Folders are made from the outside in: for /a/b first /a, then /a/b. The root and the
        // empty part after a trailing separator are passed over. A mkdir that fails because the
        // folder exists does no harm, since the last check alone decides the answer.
        if (!part.empty() && part != "/") {
            ::mkdir(partial.c_str(), 0755);
        }
    }
    return std::filesystem::is_directory(folder, error);
}

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    return withTrailingSeparator(home && home[0] ? home : accountHome());
}

std::string userConfigFolder()
{
    return folderFromEnvironment("XDG_CONFIG_HOME", ".config/");
}

std::string userDataFolder()
{
    return folderFromEnvironment("XDG_DATA_HOME", ".local/share/");
}

std::string userDocumentsFolder()
{
    const StandardPaths paths;
    return paths.GetDocumentsDir().utf8_string();
}
