#pragma once
// What the Workbench shows goes through a front end: the application installs
// one made of windows, a test installs a scripted one. The lower layers never
// see which.
#include "model/reporter.h"

#include <string>
#include <vector>

class WorkbenchFrontEnd {
public:
    virtual ~WorkbenchFrontEnd() = default;

    // A modal message box; answers the id of the pressed button.
    virtual int showMessage(const std::string& caption, const std::string& message, long style) = 0;
    // A modal list dialog with an OK button.
    virtual void showList(const std::string& title, const std::vector<std::string>& lines) = 0;

    // The load bar: opened, moved, closed. The Workbench does the arithmetic.
    virtual void openLoadBar(const std::string& text) = 0;
    virtual void updateLoadBar(const std::string& text, int percent) = 0;
    virtual void closeLoadBar() = 0;

    virtual void setStatusText(const std::string& text) = 0;
    virtual void postUpdateMenus() = 0;

    // A directory chooser; answers the chosen folder or an empty text when cancelled.
    virtual std::string chooseDirectory(const std::string& message, const std::string& startFolder) = 0;

    // Opens the web address in a new window of the user's browser.
    virtual void openWebPage(const std::string& address) = 0;
};

// The front end of a process that has no windows (tools, benchmarks): boxes
// and lists go to standard error, questions get their default answer.
class ConsoleFrontEnd : public WorkbenchFrontEnd {
public:
    int showMessage(const std::string& caption, const std::string& message, long style) override;
    void showList(const std::string& title, const std::vector<std::string>& lines) override;
    void openLoadBar(const std::string&) override {}
    void updateLoadBar(const std::string&, int) override {}
    void closeLoadBar() override {}
    void setStatusText(const std::string&) override {}
    void postUpdateMenus() override {}
    std::string chooseDirectory(const std::string&, const std::string&) override { return {}; }
    void openWebPage(const std::string&) override {}
};
