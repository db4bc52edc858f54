#pragma once
// How the libraries without a display show something: message boxes, lists,
// the load bar, the status text, the update-menus event and the directory
// chooser. The editor's state object implements it and installs itself; until
// something is installed, boxes and lists go to standard error and questions
// get their default answer, as in a tool without windows.
#include <string>
#include <vector>

// Button ids a message box answers with.
enum DialogAnswer {
    DIALOG_NONE = -1,
    DIALOG_OK = 5100,
    DIALOG_CANCEL = 5101,
    DIALOG_YES = 5103,
    DIALOG_NO = 5104,
};

// Message-box style flags, as the toolkit spells them.
enum DialogStyle {
    DIALOG_STYLE_YES_NO = 0x0a,
    DIALOG_STYLE_OK = 0x04,
    DIALOG_STYLE_CANCEL = 0x10,
    DIALOG_STYLE_ICON_INFORMATION = 0x800,
};

class Reporter {
public:
    virtual ~Reporter() = default;

    // A message box; an empty message shows nothing and answers DIALOG_NONE.
    virtual int popupDialog(const std::string& caption, const std::string& message, long style,
                            const std::string& extraText = std::string()) = 0;
    // A list dialog; an empty list shows nothing.
    virtual void showListDialog(const std::string& title, const std::vector<std::string>& lines) = 0;

    // The load bar, with a scale that maps percentages into a sub-range.
    virtual void createLoadBar(const std::string& message) = 0;
    virtual void setLoadDone(int percent, const std::string& message = std::string()) = 0;
    virtual void setLoadScale(int from, int to) = 0;
    virtual void destroyLoadBar() = 0;
    virtual bool hasLoadBar() const = 0;

    virtual void setStatusText(const std::string& text) = 0;
    virtual void postUpdateMenus() = 0;

    // A directory chooser; answers the chosen folder, or an empty text when cancelled.
    virtual std::string chooseDirectory(const std::string& message, const std::string& startFolder) = 0;
};

// The installed reporter, or the console one when none is.
Reporter& reporter();
// Installs a reporter that outlives its installation; nullptr goes back to
// the console.
void installReporter(Reporter* installed);

// What a tool without windows does with a box or a list: it prints it to
// standard error and answers a box with its default (No for a Yes/No box).
int printMessageToConsole(const std::string& caption, const std::string& message, long style);
void printListToConsole(const std::string& title, const std::vector<std::string>& lines);
