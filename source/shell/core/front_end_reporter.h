#pragma once
// The seam between the editor's state and whatever shows things: it is the
// reporter of the libraries below the shell, turns the load bar's scaled
// steps into the percentages the front end draws, and hands everything else
// to the installed front end (windows in the application, a script in tests,
// standard error in tools).
#include "shell/core/workbench_front_end.h"

#include <memory>
#include <string>
#include <vector>

class FrontEndReporter : public Reporter {
public:
    FrontEndReporter();

    // Installing a front end hands it over; the previous one is returned.
    // None puts the console front end back.
    std::unique_ptr<WorkbenchFrontEnd> setFrontEnd(std::unique_ptr<WorkbenchFrontEnd> frontEnd);

    // A message box; an empty message shows nothing and answers -1. The extra
    // text is not shown.
    int popupDialog(const std::string& caption, const std::string& message, long style,
                    const std::string& extraText = std::string()) override;
    // A list dialog; an empty list shows nothing.
    void showListDialog(const std::string& title, const std::vector<std::string>& lines) override;

    // The load bar, with a scale that maps percentages into a sub-range.
    void createLoadBar(const std::string& message) override;
    void setLoadDone(int percent, const std::string& message = std::string()) override;
    void setLoadScale(int from, int to) override;
    void destroyLoadBar() override;
    bool hasLoadBar() const override { return loadBarOpen_; }

    void setStatusText(const std::string& text) override;
    void postUpdateMenus() override;
    std::string chooseDirectory(const std::string& message, const std::string& startFolder) override;
    // Opens the web address in the user's browser; the libraries below have
    // no need of it, so it is no part of the reporter.
    void openWebPage(const std::string& address) { frontEnd_->openWebPage(address); }

private:
    std::unique_ptr<WorkbenchFrontEnd> frontEnd_;
    bool loadBarOpen_ = false;
    std::string loadText_;
    int scaleFrom_ = 0;
    int scaleTo_ = 100;
    // What the load bar shows now, so that a step that changes nothing is
    // not drawn again.
    std::string shownLoadText_;
    int shownLoadValue_ = -1;
};
