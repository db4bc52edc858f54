#include "shell/application.h"

#include "shell/editor_startup.h"

bool Application::OnInit()
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(argv[i].utf8_string());
    }
    startEditor(arguments);
    return true;
}

int Application::OnExit()
{
    return 1;
}
