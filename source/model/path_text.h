#pragma once
// Paths as the system gives them: a Linux file name is any bytes, not
// always UTF-8 (a folder named in Latin-1 is allowed). The editor keeps a
// path's bytes in a std::string and hands it to the toolkit's strings in a
// form that gives every byte back, so that a file the user can name is a
// file the editor can open, save and remember.
#include <string>

#include <wx/string.h>

// The toolkit's string of a path: UTF-8 is read as text, each byte that is
// not UTF-8 as a character of its own that converts back to that byte.
wxString pathToWxString(const std::string& path);
// The bytes of a path the toolkit's string holds, as pathToWxString made it.
std::string pathFromWxString(const wxString& path);
// The full path of the path, absolute from the working folder when it is
// relative, without "." and ".." parts.
std::string absolutePath(const std::string& path);
// Whether two paths name the same file: the same device and file number, or
// for files that do not exist, the same absolute path.
bool isSameFile(const std::string& first, const std::string& second);
// Makes the toolkit's own file names (its file dialogs and file calls) take
// the same form, so that a chosen file keeps its bytes.
void usePathFormForToolkitFileNames();
