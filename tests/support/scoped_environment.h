#pragma once
// Parts of the process environment a test changes for its own lifetime: an
// environment variable, the user's folders, the working directory.
#include "support/temp_dir.h"

#include <filesystem>
#include <optional>
#include <string>

// Sets (or, with no value, removes) a variable; the old state returns afterwards.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR inside a fresh
// temporary folder: the editor reaches no settings, data or running editor
// of the user's own.
class ScopedUserFolders {
public:
    ScopedUserFolders();
    const std::filesystem::path& home() const { return home_.path(); }
    std::filesystem::path configHome() const { return home_.path() / "config"; }
    std::filesystem::path dataHome() const { return home_.path() / "share"; }
    std::filesystem::path runtimeDirectory() const { return home_.path() / "run"; }

private:
    TempDir home_;
    ScopedEnvironmentVariable homeVariable_;
    ScopedEnvironmentVariable configVariable_;
    ScopedEnvironmentVariable dataVariable_;
    ScopedEnvironmentVariable runtimeVariable_;
};

// Changes the working directory; the old one returns afterwards.
class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::filesystem::path& folder);
    ~ScopedWorkingDirectory();
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
};
