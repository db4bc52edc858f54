#pragma once
// The dated copies a save keeps of old files (and start-up of the files a
// stopped save left): castle.otbm kept on 7 August 2010 at 09:05:03 becomes
// castle.2010-08-7-9-5-3.otbm. A copy never takes the place of a file: when
// that name is taken, a number follows the date (castle.2010-08-7-9-5-3-2.otbm).
#include <string>

// The file's name with the date before its extension.
std::string datedCopyName(const std::string& file, const std::string& date);

// Moves the file "from" to the first free dated name of the file "original"
// (usually "from" itself, or the file it is a backup of). False with the
// reason when it could not be moved; copy is the name it took.
bool moveToDatedCopy(const std::string& from, const std::string& original, const std::string& date,
                     std::string& copy, std::string& errorText);

// Gives the file a second name, its first free dated name, so that the
// bytes stay there when the file itself is replaced (a copy where the folder
// cannot give a file two names). False with the reason when neither worked.
bool keepDatedCopy(const std::string& file, const std::string& date, std::string& copy, std::string& errorText);
