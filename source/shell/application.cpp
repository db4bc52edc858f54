#include "shell/application.h"

#include "shell/editor_startup.h"
#include "shell/map_hand_over_service.h"
#include "shell/update_check_service.h"

bool Application::OnInit()
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(argv[i].utf8_string());
    }
    return startEditor(arguments) != nullptr;
}

int Application::OnExit()
{
    stopMapHandOverService();
    stopUpdateCheckDelivery();
    return 1;
}
