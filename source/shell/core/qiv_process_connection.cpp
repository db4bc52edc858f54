/*
 * Owns a sender's socket and pokes over it, or, on the receiving side, checks a poke and queues
 * its map path.
 */
#include "shell/core/qiv_process_connection.h"

#include "shell/core/map_hand_over.h"
#include "shell/core/process_channel.h"

QIVProcessConnection::QIVProcessConnection(std::deque<std::string>* mapRequests) : mapRequests_(mapRequests) {}

QIVProcessConnection::~QIVProcessConnection()
{
    disconnect();
}

void QIVProcessConnection::attach(int socket)
{
    // A socket attached earlier is closed rather than leaked.
    disconnect();
    socket_ = socket;
}

bool QIVProcessConnection::poke(const std::string& item, const std::string& data, int format)
{
    const std::string body = encodeChannelPoke(item, data, format);
    return socket_ >= 0 && !body.empty() && requestOverChannel(socket_, body);
}

void QIVProcessConnection::disconnect()
{
    closeChannelSocket(socket_);
    // Resetting to -1 makes a repeated disconnect, such as the destructor's, harmless.
    socket_ = -1;
}

bool QIVProcessConnection::OnPoke(const std::string& topic, const std::string& item, const std::string& data, int)
{
    // A connection made without a queue refuses every poke.
    if (topic != CHANNEL_TOPIC || item != CHANNEL_MAP_OPEN_ITEM || !mapRequests_ || !isHandOverMapPath(data)) {
        return false;
    }
    mapRequests_->push_back(data);
    return true;
}
