/*
 * Works out the per-user folders from environment variables, falling back to paths under the home
 * folder and, for that, to the password database.
 */
#include "model/user_folders.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace {

std::string withSeparator(std::string folder)
{
    // An empty folder becomes "/".
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string accountHome()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no size to suggest.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        // pw_dir points into the local buffer, so it is copied into the returned string before the
        // buffer goes.
        return found->pw_dir;
    }
    return "/";
}

// A desktop folder variable counts only when it holds an absolute path.
std::string folderFromEnvironment(const char* variable, const char* fallbackInHome)
{
    // With the variable set to "conf" and a home of "/home/u", the relative value is ignored and
    // ".config/" gives "/home/u/.config/".
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') {
        return withSeparator(value);
    }
    return homeFolder() + fallbackInHome;
}

} // namespace

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset.
    return withSeparator(home && home[0] ? home : accountHome());
}

std::string userConfigFolder()
{
    return folderFromEnvironment("XDG_CONFIG_HOME", ".config/");
}

std::string userDataFolder()
{
    return folderFromEnvironment("XDG_DATA_HOME", ".local/share/");
}
