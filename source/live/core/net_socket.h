#pragma once
// What every live socket offers its connections: a pool of messages (the
// one released last is reused first; the pool owns them) and the log of the
// session.
#include "live/core/live_message.h"

#include <memory>
#include <string>
#include <vector>

class NetSocket {
public:
    NetSocket() = default;
    virtual ~NetSocket() = default;
    NetSocket(const NetSocket&) = delete;
    NetSocket& operator=(const NetSocket&) = delete;

    virtual void writeLog(const std::string& text) = 0;
    // The connection closed itself after a failure it logged; it is the last
    // thing the connection does in that call, so the socket may end itself.
    virtual void connectionLost() = 0;

    // The last message released, or a new one.
    std::unique_ptr<LiveMessage> getMessage();
    void releaseMessage(std::unique_ptr<LiveMessage> message);
    size_t pooledCount() const { return pool_.size(); }

private:
    std::vector<std::unique_ptr<LiveMessage>> pool_;
};
