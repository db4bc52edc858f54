// Entry point of the editor. The main frame is not built yet: until it is,
// the program says what it will start and with which data.
#include "shell/core/workbench.h"

#include <cstdio>

int main(int argc, char** argv)
{
    std::printf("Ostrel's Map Editor - a map editor for OTBM maps.\n"
                "This program comes with ABSOLUTELY NO WARRANTY; it is free software.\n");
    const char* map = argc > 1 ? argv[1] : "(none)";
    std::printf("The main window is not available yet; it will start with map %s.\n", map);
    return 0;
}
