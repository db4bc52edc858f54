/*
 * Sends finished messages over a stream in the order they were queued. queueMessage scrambles and
 * appends a message, then writeQueued works from the front until the queue is empty, the stream is
 * full or a write fails; a full stream's notice starts writeQueued again. Progress through a
 * message is kept in its own send position, so a resumed write carries on where the last one
 * stopped. Failures go through fail, whose call to the owner comes last because the owner may end
 * itself there; the callers then return without touching a member.
 */
#include "live/core/live_connection.h"

#include "live/core/net_socket.h"

#include <algorithm>
#include <string>

namespace {

void writeLengthHeader(LiveMessage& message)
{
    // The length leaves out the header itself and goes low byte first: a payload of 300 bytes
    // (0x12C) gives 2C 01 00 00.
    const auto length = static_cast<uint32_t>(message.payloadSize());
    for (size_t index = 0; index < LiveMessage::headerSize; ++index) {
        message.bytes()[index] = static_cast<uint8_t>(length >> (8 * index));
    }
    message.setSendPosition(0);
}

} // namespace

LiveConnection::LiveConnection(NetSocket& owner, std::unique_ptr<LiveStream> stream, LiveScrambler scrambler)
    : owner_(owner), stream_(std::move(stream)), scrambler_(scrambler)
{
}

void LiveConnection::queueMessage(std::unique_ptr<LiveMessage> message)
{
    if (!stream_) {
        owner_.releaseMessage(std::move(message));
        return;
    }
    queuedBytes_ += message->bytes().size();
    // The header bytes are scrambled too, but they only hold placeholders:
    // the length is written over them when the message's sending starts.
    scrambler_.scramble(message->bytes().data(), message->bytes().size());
    queue_.push_back(std::move(message));
    // A message counts in full until its last byte is out, so a half-sent one still weighs its
    // whole size. A total of exactly the limit passes.
    if (queuedBytes_ > maxQueuedBytes) {
        fail("SEND QUEUE FULL!");
        return;
    }
    writeQueued();
}

void LiveConnection::writeQueued()
{
    if (!stream_ || waitingForSocket_) {
        return;
    }
    while (!queue_.empty()) {
        LiveMessage& message = *queue_.front();
        if (message.sendPosition() == LiveMessage::headerPending) {
            writeLengthHeader(message);
        }
        const size_t position = static_cast<size_t>(message.sendPosition());
        const LiveStream::WriteResult result =
            stream_->write(message.bytes().data() + position, message.bytes().size() - position);
        if (result.outcome == LiveStream::Outcome::failed) {
            fail("SOCKET WRITE ERROR!");
            return;
        }
        // A socket that takes nothing is full, whatever it answers.
        if (result.outcome == LiveStream::Outcome::wouldBlock || result.taken == 0) {
            waitingForSocket_ = true;
            stream_->whenWritable([this] {
                // Cleared first, since writeQueued returns at once while the flag is set.
                waitingForSocket_ = false;
                writeQueued();
            });
            return;
        }
        if (!advance(message, result.taken)) {
            continue;
        }
        // Subtracted before the release, because recycling cuts the message back to its four
        // header bytes.
        queuedBytes_ -= message.bytes().size();
        owner_.releaseMessage(std::move(queue_.front()));
        queue_.pop_front();
    }
}

bool LiveConnection::advance(LiveMessage& message, size_t taken)
{
    // Of 104 bytes with 60 taken, the position becomes 60 and the next write offers the remaining
    // 44.
    const size_t remaining = message.bytes().size() - static_cast<size_t>(message.sendPosition());
    const size_t position = static_cast<size_t>(message.sendPosition()) + std::min(taken, remaining);
    message.setSendPosition(static_cast<int32_t>(position));
    return position == message.bytes().size();
}

void LiveConnection::close()
{
    stream_.reset();
    queue_.clear();
    queuedBytes_ = 0;
    waitingForSocket_ = false;
}

void LiveConnection::fail(const std::string& reason)
{
    owner_.writeLog(reason);
    close();
    owner_.connectionLost();
}
