#pragma once
// The live connection's view of its non-blocking stream socket: a write that
// takes what the socket accepts now, and a notice when a socket that would
// have blocked can take bytes again. Destroying the stream closes the socket
// and drops a notice not yet given.
#include <cstddef>
#include <cstdint>
#include <functional>

class LiveStream {
public:
    enum class Outcome {
        written,    // `taken` bytes went out (possibly fewer than offered)
        wouldBlock, // the socket takes nothing now; try again when it can
        failed,     // the connection is broken
    };
    struct WriteResult {
        Outcome outcome = Outcome::written;
        size_t taken = 0;
    };

    virtual ~LiveStream() = default;
    virtual WriteResult write(const uint8_t* bytes, size_t size) = 0;
    // Calls `ready` once, on the GUI thread, when the socket can take bytes
    // again; a later request replaces an earlier one.
    virtual void whenWritable(std::function<void()> ready) = 0;
};
