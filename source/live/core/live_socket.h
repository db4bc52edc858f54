#pragma once
// One end of a live mapping session: the pool of messages, the address of
// the session and the log it writes to while a log is bound. A socket ends
// itself with closeSession: when the application runs it is deleted once the
// GUI loop is idle (a socket may close from inside one of its own calls),
// else at once; so sockets are made with new and never deleted by others.
#include "live/core/net_socket.h"

#include <wx/event.h>

#include <cstdint>
#include <string>

class LiveLog;

struct LiveAddress {
    std::string hostName;
    uint16_t port = 0;
};

class LiveSocket : public wxEvtHandler, public NetSocket {
public:
    explicit LiveSocket(LiveAddress address) : address_(std::move(address)) {}

    virtual void closeSession();
    virtual std::string getHostName() const = 0;
    // The user's cursor moved to the position.
    virtual void updateCursor(int x, int y, int z) = 0;
    virtual bool isHost() const = 0;

    const LiveAddress& getAddress() const { return address_; }

    // To the bound log; nothing without one.
    void writeLog(const std::string& text) override;
    void bindLog(LiveLog* log) { log_ = log; }
    LiveLog* boundLog() const { return log_; }

protected:
    ~LiveSocket() override;
    // Ends the bound log's part in the session, with a last line.
    void endLog(const std::string& lastLine);

private:
    LiveAddress address_;
    LiveLog* log_ = nullptr;
};
