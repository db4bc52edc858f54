#pragma once
// The per-user folders of the desktop: where a program keeps its settings and
// where it keeps its data. Each ends in a path separator and is not created.
#include <string>

// The home folder: $HOME, else the account's home from the password database.
std::string homeFolder();

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string userConfigFolder();

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string userDataFolder();

// The name of the editor's own folder inside those.
inline const char* const APPLICATION_FOLDER_NAME = "Ostrel's Map Editor";
