/*
 * Hands out messages and takes them back for reuse. They are reset on release, so a pooled message
 * is ready to be filled when getMessage returns it.
 */
#include "live/core/net_socket.h"

std::unique_ptr<LiveMessage> NetSocket::getMessage()
{
    if (pool_.empty()) {
        return std::make_unique<LiveMessage>();
    }
    std::unique_ptr<LiveMessage> message = std::move(pool_.back());
    pool_.pop_back();
    return message;
}

void NetSocket::releaseMessage(std::unique_ptr<LiveMessage> message)
{
    message->recycle();
    pool_.push_back(std::move(message));
}
