#pragma once
// The receiving side of the hand-over channel: listens on the service's
// socket and answers connections and pokes whenever it is polled, without
// ever waiting. Map paths that arrive wait in its queue until the editor
// takes them.
#include "shell/core/qiv_process_connection.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class QIVProcessServer {
public:
    QIVProcessServer() = default;
    virtual ~QIVProcessServer();
    QIVProcessServer(const QIVProcessServer&) = delete;
    QIVProcessServer& operator=(const QIVProcessServer&) = delete;

    // Starts serving the service. False when another editor answers on its
    // socket or the socket cannot be made; a socket left by an editor that
    // is gone (nobody answers a connect) is removed and replaced.
    bool create(const std::string& service);

    // Accepts waiting connections and answers every whole frame that arrived.
    void poll();

    // A connection for the topic, or null to refuse it.
    virtual std::unique_ptr<QIVProcessConnection> OnAcceptConnection(const std::string& topic);

    bool hasMapRequest() const { return !mapRequests_.empty(); }
    std::string takeMapRequest();

private:
    struct Peer {
        int socket = -1;
        std::string received;
        std::string topic;
        std::unique_ptr<QIVProcessConnection> connection;
    };

    bool bindSocket();
    void acceptPeers();
    // False once the peer is gone or broke the protocol.
    bool servePeer(Peer& peer);
    bool answerFrame(Peer& peer, const std::string& body);

    std::string path_;
    int listening_ = -1;
    unsigned long socketInode_ = 0;
    std::vector<Peer> peers_;
    std::deque<std::string> mapRequests_;
};
