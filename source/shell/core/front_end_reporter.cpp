/*
 * Passes the reporter calls on to the installed front end and keeps the load bar's state itself.
 * createLoadBar resets the scale and opens the bar, setLoadScale narrows the range for a part of
 * the work, and setLoadDone draws within it until destroyLoadBar. Steps outside an open bar are
 * not drawn.
 */
#include "shell/core/front_end_reporter.h"

#include <algorithm>

FrontEndReporter::FrontEndReporter() : frontEnd_(std::make_unique<ConsoleFrontEnd>()) {}

std::unique_ptr<WorkbenchFrontEnd> FrontEndReporter::setFrontEnd(std::unique_ptr<WorkbenchFrontEnd> frontEnd)
{
    // frontEnd_ is used everywhere without a null check, so the console front end takes the place
    // of none.
    if (!frontEnd) {
        frontEnd = std::make_unique<ConsoleFrontEnd>();
    }
    // After the swap the parameter holds the old front end, which goes back to the caller with its
    // ownership.
    std::swap(frontEnd_, frontEnd);
    return frontEnd;
}

int FrontEndReporter::popupDialog(const std::string& caption, const std::string& message, long style,
                                  const std::string& /*extraText*/)
{
    if (message.empty()) {
        return DIALOG_NONE;
    }
    return frontEnd_->showMessage(caption, message, style);
}

void FrontEndReporter::showListDialog(const std::string& title, const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        return;
    }
    frontEnd_->showList(title, lines);
}

void FrontEndReporter::createLoadBar(const std::string& message)
{
    loadText_ = message;
    scaleFrom_ = 0;
    scaleTo_ = 100;
    loadBarOpen_ = true;
    shownLoadText_ = loadText_ + "(0%)";
    shownLoadValue_ = 0;
    frontEnd_->openLoadBar(shownLoadText_);
}

void FrontEndReporter::setLoadScale(int from, int to)
{
    scaleFrom_ = from;
    scaleTo_ = to;
}

void FrontEndReporter::setLoadDone(int percent, const std::string& message)
{
    if (!message.empty()) {
        loadText_ = message;
    }
    if (!loadBarOpen_) {
        return;
    }
    // With a scale of 20 to 60, 50 percent gives 20 + 40 * 0.5 = 40.
    const int value = scaleFrom_ + static_cast<int>(static_cast<double>(scaleTo_ - scaleFrom_) * (percent / 100.0));
    std::string text = loadText_ + " (" + std::to_string(value) + "%)";
    // Only the bar's value is limited: 150 percent on the full scale writes 150% in the text and
    // fills the bar to 100.
    const int shownValue = std::clamp(value, 0, 100);
    if (text == shownLoadText_ && shownValue == shownLoadValue_) {
        return;
    }
    shownLoadText_ = std::move(text);
    shownLoadValue_ = shownValue;
    frontEnd_->updateLoadBar(shownLoadText_, shownLoadValue_);
}

void FrontEndReporter::destroyLoadBar()
{
    // Closing twice, or without a bar, does not reach the front end.
    if (loadBarOpen_) {
        loadBarOpen_ = false;
        frontEnd_->closeLoadBar();
    }
}

void FrontEndReporter::setStatusText(const std::string& text)
{
    frontEnd_->setStatusText(text);
}

void FrontEndReporter::postUpdateMenus()
{
    frontEnd_->postUpdateMenus();
}

std::string FrontEndReporter::chooseDirectory(const std::string& message, const std::string& startFolder)
{
    return frontEnd_->chooseDirectory(message, startFolder);
}
