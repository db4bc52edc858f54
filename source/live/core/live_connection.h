#pragma once
// One connection of a live session on the sending side: finished messages
// wait in a first-in first-out queue and go out as far as the socket takes
// them. Each message is scrambled when it is queued; its length header is
// written over the first four bytes only when its sending starts, so the
// header travels in clear and a message written in parts gets it once.
//
// A write that would block waits for the socket to become writable and then
// goes on by itself. A broken socket, or a peer that leaves more than
// maxQueuedBytes unread, closes the connection: the socket and the unsent
// messages are dropped and the owner is told.
#include "live/core/live_message.h"
#include "live/core/live_scrambler.h"
#include "live/core/live_stream.h"

#include <deque>
#include <string>
#include <memory>

class NetSocket;

class LiveConnection {
public:
    static constexpr size_t maxQueuedBytes = 8 * 1024 * 1024;

    LiveConnection(NetSocket& owner, std::unique_ptr<LiveStream> stream, LiveScrambler scrambler);
    LiveConnection(const LiveConnection&) = delete;
    LiveConnection& operator=(const LiveConnection&) = delete;

    // Takes the finished message, scrambles it and writes what the socket
    // takes. After a failure this may be the connection's last call: the
    // owner may have ended the session by the time it returns.
    void queueMessage(std::unique_ptr<LiveMessage> message);
    // Writes as much of the queue as the socket takes.
    void writeQueued();
    // Drops the socket and the unsent messages; nothing is sent afterwards.
    void close();

    bool isOpen() const { return stream_ != nullptr; }
    size_t queuedCount() const { return queue_.size(); }

private:
    // Logs the reason, closes, and tells the owner (the last step).
    void fail(const std::string& reason);
    // The socket took the bytes from the message's position on: true when
    // the message is done.
    bool advance(LiveMessage& message, size_t taken);

    NetSocket& owner_;
    std::unique_ptr<LiveStream> stream_;
    LiveScrambler scrambler_;
    std::deque<std::unique_ptr<LiveMessage>> queue_;
    size_t queuedBytes_ = 0;
    bool waitingForSocket_ = false;
};
