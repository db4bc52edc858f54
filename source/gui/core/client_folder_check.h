#pragma once
// The check of the client folders the Preferences window stores: a folder
// that does not exist or cannot be read is stored all the same (the release
// loader asks for the client files when that release is next loaded), but
// the user is told at once rather than at some later load.
#include "gui/core/preferences_form.h"

#include <string>

// The warning for the client folders of the form that are not empty and are
// no readable folder, one line each; empty when there is none.
std::string unusableClientFoldersMessage(const PreferencesForm& form);

inline const char* const UNUSABLE_CLIENT_FOLDERS_CAPTION = "Warning";
