/*
 * Changes environment variables or the working directory on construction and puts the earlier
 * state back on destruction. ScopedUserFolders relies on member order: its temporary folder is
 * made before the four variables that point into it, and the variables are restored before that
 * folder object goes.
 */
#include "support/scoped_environment.h"

#include <cstdlib>
#include <utility>

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name))
{
    // Copied because a later setenv may invalidate the pointer. An unset variable leaves previous_
    // without a value, which differs from one set to empty text.
    if (const char* old = std::getenv(name_.c_str())) {
        previous_ = old;
    }
    if (value) {
        ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    if (previous_) {
        ::setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

ScopedUserFolders::ScopedUserFolders()
    : homeVariable_("HOME", home_.path().string()),
      configVariable_("XDG_CONFIG_HOME", (home_.path() / "config").string()),
      dataVariable_("XDG_DATA_HOME", (home_.path() / "share").string()),
      runtimeVariable_("XDG_RUNTIME_DIR", (home_.path() / "run").string())
{
    std::filesystem::create_directory(runtimeDirectory());
    // The XDG rules want the runtime directory open to its owner alone.
    std::filesystem::permissions(runtimeDirectory(), std::filesystem::perms::owner_all);
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::filesystem::path& folder)
    : previous_(std::filesystem::current_path())
{
    std::filesystem::current_path(folder);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory()
{
    // An exception must not leave a destructor, so a failed return is ignored.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}
