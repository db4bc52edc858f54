/*
 * Plays a test's script back to a connection: each write uses up one step, or takes everything
 * once none is left, and whenWritable() parks a callback until becomeWritable() runs it. All state
 * lives in the shared socket, so it can be read after the stream is destroyed.
 */
#include "scripted_live_stream.h"

#include <algorithm>

void ScriptedSocket::becomeWritable()
{
    // Moved out before it runs, since the callback may ask for a new notice, which clearing
    // afterwards would lose.
    std::function<void()> notice = std::move(writableNotice);
    writableNotice = nullptr;
    if (notice) {
        notice();
    }
}

ScriptedLiveStream::~ScriptedLiveStream()
{
    socket_->closed = true;
    socket_->writableNotice = nullptr;
}

LiveStream::WriteResult ScriptedLiveStream::write(const uint8_t* bytes, size_t size)
{
    ++socket_->writes;
    ScriptedSocket::Step step = ScriptedSocket::take(size);
    if (!socket_->script.empty()) {
        step = socket_->script.front();
        socket_->script.pop_front();
    }
    if (step.outcome != Outcome::written) {
        return {step.outcome, 0};
    }
    // A step may allow more than is offered: take(5) with 2 bytes left takes 2.
    const size_t taken = std::min(step.take, size);
    socket_->wire.insert(socket_->wire.end(), bytes, bytes + taken);
    return {Outcome::written, taken};
}

void ScriptedLiveStream::whenWritable(std::function<void()> ready)
{
    socket_->writableNotice = std::move(ready);
}
