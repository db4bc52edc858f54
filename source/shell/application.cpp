#include "shell/application.h"

#include "shell/core/program_arguments.h"
#include "shell/editor_startup.h"
#include "shell/map_hand_over_service.h"
#include "shell/update_check_service.h"

bool Application::OnInit()
{
    std::vector<std::string> toolkitArguments;
    for (int i = 1; i < argc; ++i) {
        toolkitArguments.push_back(argv[i].utf8_string());
    }
    // Without the program's own entry (a test's), the toolkit's list is all there is.
    const std::vector<std::string> arguments =
        systemArguments().empty() ? toolkitArguments : programArguments(systemArguments(), toolkitArguments);
    return startEditor(arguments) != nullptr;
}

int Application::OnExit()
{
    stopMapHandOverService();
    stopUpdateCheckDelivery();
    return 1;
}
