// Entry point of the editor: the system's arguments are kept before the
// toolkit starts with the application object.
#include "shell/application.h"
#include "shell/core/program_arguments.h"

wxIMPLEMENT_APP_NO_MAIN(Application);

int main(int argc, char** argv)
{
    keepSystemArguments(argc, argv);
    return wxEntry(argc, argv);
}
