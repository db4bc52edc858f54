#pragma once
// A stream socket whose answers the test writes: each write follows the next
// step of the script (take a number of bytes, would block, fail), or takes
// everything when the script is done. What reaches the wire, the writes
// tried and the pending writable notice stay with the test after the
// connection has dropped the stream.
#include "live/core/live_stream.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

struct ScriptedSocket {
    struct Step {
        LiveStream::Outcome outcome = LiveStream::Outcome::written;
        size_t take = 0;
    };

    std::deque<Step> script;
    std::vector<uint8_t> wire;
    int writes = 0;
    bool closed = false;
    std::function<void()> writableNotice;

    static Step take(size_t bytes) { return {LiveStream::Outcome::written, bytes}; }
    static Step wouldBlock() { return {LiveStream::Outcome::wouldBlock, 0}; }
    static Step fail() { return {LiveStream::Outcome::failed, 0}; }

    // The socket becomes writable: the notice the connection asked for runs.
    void becomeWritable();
};

class ScriptedLiveStream : public LiveStream {
public:
    explicit ScriptedLiveStream(std::shared_ptr<ScriptedSocket> socket) : socket_(std::move(socket)) {}
    ~ScriptedLiveStream() override;
    WriteResult write(const uint8_t* bytes, size_t size) override;
    void whenWritable(std::function<void()> ready) override;

private:
    std::shared_ptr<ScriptedSocket> socket_;
};
