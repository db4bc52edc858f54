/*
 * Routes messages to the installed reporter or, without one, to a console fallback that prints
 * boxes and lists and ignores progress, status and menu calls. The pointer is looked up at each
 * call of reporter(), so an installation takes effect from the next call on.
 */
#include "model/reporter.h"

#include <cstdio>

namespace {

class ConsoleReporter : public Reporter {
public:
    int popupDialog(const std::string& caption, const std::string& message, long style, const std::string&) override
    {
        return message.empty() ? DIALOG_NONE : printMessageToConsole(caption, message, style);
    }
    void showListDialog(const std::string& title, const std::vector<std::string>& lines) override
    {
        if (!lines.empty()) {
            printListToConsole(title, lines);
        }
    }
    // The open state is kept so that hasLoadBar gives the right answer between create and destroy,
    // although no bar is shown.
    void createLoadBar(const std::string&) override { open_ = true; }
    void setLoadDone(int, const std::string&) override {}
    void setLoadScale(int, int) override {}
    void destroyLoadBar() override { open_ = false; }
    bool hasLoadBar() const override { return open_; }
    void setStatusText(const std::string&) override {}
    void postUpdateMenus() override {}
    std::string chooseDirectory(const std::string&, const std::string&) override { return {}; }

private:
    bool open_ = false;
};

// Returns a reference to the pointer so that installReporter can assign through it; the reporter
// itself is not owned here.
Reporter*& installedReporter()
{
    static Reporter* installed = nullptr;
    return installed;
}

} // namespace

Reporter& reporter()
{
    static ConsoleReporter console;
    Reporter* installed = installedReporter();
    return installed ? *installed : console;
}

void installReporter(Reporter* installed)
{
    installedReporter() = installed;
}

int printMessageToConsole(const std::string& caption, const std::string& message, long style)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), message.c_str());
    // The whole mask is compared: DIALOG_STYLE_OK, 0x04, shares no bit with 0x0a and answers OK,
    // while 0x1a, Yes/No with Cancel, answers No.
    if ((style & DIALOG_STYLE_YES_NO) == DIALOG_STYLE_YES_NO) {
        return DIALOG_NO;
    }
    return DIALOG_OK;
}

void printListToConsole(const std::string& title, const std::vector<std::string>& lines)
{
    std::fprintf(stderr, "%s:\n", title.c_str());
    for (const std::string& line : lines) {
        std::fprintf(stderr, "  %s\n", line.c_str());
    }
}
