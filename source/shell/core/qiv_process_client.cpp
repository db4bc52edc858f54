/*
 * Connects to a running editor's socket, has the topic accepted and wraps the socket in a
 * connection that this object owns.
 */
#include "shell/core/qiv_process_client.h"

#include "shell/core/process_channel.h"

QIVProcessConnection* QIVProcessClient::makeConnection(const std::string&, const std::string& service,
                                                       const std::string& topic)
{
    const int socket = connectChannelSocket(channelSocketPath(service));
    if (socket < 0) {
        return nullptr;
    }
    if (!requestOverChannel(socket, std::string(1, CHANNEL_CONNECT_FRAME) + topic)) {
        closeChannelSocket(socket);
        return nullptr;
    }
    // Replaces the connection only after success; the pointer returned by an earlier successful
    // call then dangles.
    connection_ = OnMakeConnection();
    connection_->attach(socket);
    return connection_.get();
}

std::unique_ptr<QIVProcessConnection> QIVProcessClient::OnMakeConnection()
{
    return std::make_unique<QIVProcessConnection>();
}
