/*
 * Sends message boxes and lists to the console printing functions and returns the message
 * printer's answer as the dialog's.
 */
#include "shell/core/workbench_front_end.h"

int ConsoleFrontEnd::showMessage(const std::string& caption, const std::string& message, long style)
{
    return printMessageToConsole(caption, message, style);
}

void ConsoleFrontEnd::showList(const std::string& title, const std::vector<std::string>& lines)
{
    printListToConsole(title, lines);
}
