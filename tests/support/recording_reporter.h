#pragma once
// A front end handed straight to a reader or writer, not installed: it
// answers every box with one answer and records what it was asked and shown.
#include "model/reporter.h"

#include <string>
#include <vector>

class RecordingReporter : public Reporter {
public:
    int popupDialog(const std::string& caption, const std::string& message, long style,
                    const std::string& extraText) override;
    void showListDialog(const std::string& title, const std::vector<std::string>& lines) override;
    void createLoadBar(const std::string& message) override;
    void setLoadDone(int percent, const std::string& message) override;
    void setLoadScale(int from, int to) override;
    void destroyLoadBar() override;
    bool hasLoadBar() const override;
    void setStatusText(const std::string& text) override;
    void postUpdateMenus() override;
    std::string chooseDirectory(const std::string& message, const std::string& startFolder) override;

    int answer = DIALOG_NO;
    // "caption: message" of every box.
    std::vector<std::string> boxes;
    int loadBarsOpened = 0;
    int loadBarsClosed = 0;
};
