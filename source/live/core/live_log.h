#pragma once
// Where a live socket writes the messages of its session (the log tab of the
// tab book), bound while the session lasts.
#include <string>

class LiveLog {
public:
    virtual ~LiveLog() = default;
    // One line of the log.
    virtual void appendMessage(const std::string& text) = 0;
    // The session is over: the log is no longer bound to it.
    virtual void sessionEnded() = 0;
};
