#include "shell/core/workbench_front_end.h"

#include <cstdio>

int ConsoleFrontEnd::showMessage(const std::string& caption, const std::string& message, long style)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), message.c_str());
    if ((style & DIALOG_STYLE_YES_NO) == DIALOG_STYLE_YES_NO) {
        return DIALOG_NO;
    }
    return DIALOG_OK;
}

void ConsoleFrontEnd::showList(const std::string& title, const std::vector<std::string>& lines)
{
    std::fprintf(stderr, "%s:\n", title.c_str());
    for (const std::string& line : lines) {
        std::fprintf(stderr, "  %s\n", line.c_str());
    }
}
