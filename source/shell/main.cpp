// Entry point of the editor: the toolkit's entry with the application object.
#include "shell/application.h"

wxIMPLEMENT_APP(Application);
