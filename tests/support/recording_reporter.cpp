/*
 * Answers each box with the one preset answer and counts load bars, while list boxes, progress,
 * status texts and menu updates are ignored.
 */
#include "support/recording_reporter.h"

int RecordingReporter::popupDialog(const std::string& caption, const std::string& message, long, const std::string&)
{
    // Caption "Error" with message "No map" is kept as "Error: No map"; style and extra text are
    // dropped.
    boxes.push_back(caption + ": " + message);
    return answer;
}

void RecordingReporter::showListDialog(const std::string&, const std::vector<std::string>&) {}

void RecordingReporter::createLoadBar(const std::string&)
{
    ++loadBarsOpened;
}

void RecordingReporter::setLoadDone(int, const std::string&) {}

void RecordingReporter::setLoadScale(int, int) {}

void RecordingReporter::destroyLoadBar()
{
    ++loadBarsClosed;
}

bool RecordingReporter::hasLoadBar() const
{
    // Two bars opened and one closed still count as a load bar.
    return loadBarsOpened > loadBarsClosed;
}

void RecordingReporter::setStatusText(const std::string&) {}

void RecordingReporter::postUpdateMenus() {}

std::string RecordingReporter::chooseDirectory(const std::string&, const std::string&)
{
    return std::string();
}
