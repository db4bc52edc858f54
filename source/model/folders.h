#pragma once
// Folder paths: the per-user folders of the desktop (where a program keeps its
// settings and where it keeps its data, each ending in a path separator and
// not created here), and the making of folders.
#include <string>

// The folder with a path separator at its end.
std::string withTrailingSeparator(std::string folder);

// Creates the folder and its missing parents, each with permissions 0755
// (less the process's file-creation mask). False when it is not a folder
// afterwards.
bool createFolders(const std::string& folder);

// The home folder: $HOME, else the account's home from the password database.
std::string homeFolder();

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string userConfigFolder();

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string userDataFolder();

// The user's documents folder as the toolkit finds it (the desktop's
// documents folder, else the home folder), without a separator at its end.
std::string userDocumentsFolder();

// The name of the editor's own folder inside those.
inline const char* const APPLICATION_FOLDER_NAME = "Ostrel's Map Editor";
