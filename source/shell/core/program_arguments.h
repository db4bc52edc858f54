#pragma once
// The program's arguments as the system passed them. The toolkit drops an
// argument that is not text of the locale (a file name in Latin-1 under a
// UTF-8 locale) and removes the options it takes for itself; the bytes of
// every other argument come from the system's own list.
#include <string>
#include <vector>

// The system's arguments (without the program name) less those the toolkit
// took: an argument the toolkit kept (in its own order, as UTF-8) stays, one
// that is not UTF-8 stays as its bytes, any other was the toolkit's.
std::vector<std::string> programArguments(const std::vector<std::string>& systemArguments,
                                          const std::vector<std::string>& toolkitArguments);

// Remembers the system's argument list, from the program's entry before the
// toolkit starts, for programArguments.
void keepSystemArguments(int count, char** arguments);
const std::vector<std::string>& systemArguments();
