#pragma once
// A Workbench front end for tests: records everything shown and answers
// questions from a script the test sets up.
#include "shell/core/workbench.h"

#include <deque>
#include <string>
#include <vector>

class ScriptedFrontEnd : public WorkbenchFrontEnd {
public:
    struct Message {
        std::string caption;
        std::string text;
        long style;
    };
    struct List {
        std::string title;
        std::vector<std::string> lines;
    };

    std::vector<Message> messages;
    std::vector<List> lists;
    std::vector<std::string> loadBarTexts;
    std::vector<int> loadBarValues;
    std::vector<std::string> statusTexts;
    int loadBarsOpened = 0;
    int loadBarsClosed = 0;
    int updateMenusPosted = 0;
    std::vector<std::string> directoryQuestions;
    // The web addresses the editor asked to open; no browser is started.
    std::vector<std::string> openedWebPages;

    // Answers in order; when none are left, a box answers OK (or No for a
    // Yes/No box) and a directory chooser is cancelled.
    std::deque<int> messageAnswers;
    std::deque<std::string> directoryAnswers;

    int showMessage(const std::string& caption, const std::string& message, long style) override;
    void showList(const std::string& title, const std::vector<std::string>& lines) override;
    void openLoadBar(const std::string& text) override;
    void updateLoadBar(const std::string& text, int percent) override;
    void closeLoadBar() override;
    void setStatusText(const std::string& text) override;
    void postUpdateMenus() override;
    std::string chooseDirectory(const std::string& message, const std::string& startFolder) override;
    void openWebPage(const std::string& address) override { openedWebPages.push_back(address); }
};

// Installs a ScriptedFrontEnd for the lifetime of the object and gives it back
// to the test; the previous front end returns afterwards.
class ScopedScriptedFrontEnd {
public:
    ScopedScriptedFrontEnd();
    ~ScopedScriptedFrontEnd();
    ScriptedFrontEnd& operator*() { return *frontEnd_; }
    ScriptedFrontEnd* operator->() { return frontEnd_; }

private:
    ScriptedFrontEnd* frontEnd_;
    std::unique_ptr<WorkbenchFrontEnd> previous_;
};
