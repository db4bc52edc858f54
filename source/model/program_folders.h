#pragma once
// The program's own folders: where it lies, its data and extensions (each a
// setting when it names an existing folder, else beside the program) and the
// user's own folder (inside the data folder in portable mode). Each ends in a
// path separator; the extensions folder beside the program and the user's
// folders are created when missing.
#include <string>

std::string getExecDirectory();
std::string getDataDirectory();
std::string getExtensionsDirectory();
std::string getLocalDirectory();
std::string getLocalDataDirectory();
