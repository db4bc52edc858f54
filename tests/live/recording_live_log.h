#pragma once
// A live log that keeps its lines for the test.
#include "live/core/live_log.h"

#include <string>
#include <vector>

struct RecordingLiveLog : LiveLog {
    std::vector<std::string> lines;
    bool ended = false;

    void appendMessage(const std::string& text) override { lines.push_back(text); }
    void sessionEnded() override { ended = true; }
};
