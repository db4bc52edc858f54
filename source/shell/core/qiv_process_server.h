#pragma once
// The receiving side of the hand-over channel: listens on the service's
// socket and answers connections and pokes whenever it is polled, without
// ever waiting. Map paths that arrive wait in its queue until the editor
// takes them. It holds at most CHANNEL_MAX_PEERS peers and closes one that
// has sent nothing for CHANNEL_IDLE_MILLISECONDS, so that idle connections
// never use up the editor's descriptors or keep a later start out.
#include "shell/core/qiv_process_connection.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QIVProcessServer {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // The clock measures how long peers have been silent.
    explicit QIVProcessServer(Clock clock = &std::chrono::steady_clock::now);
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

    std::size_t peerCount() const { return peers_.size(); }

    bool hasMapRequest() const { return !mapRequests_.empty(); }
    std::string takeMapRequest();

private:
    struct Peer {
        int socket = -1;
        std::string received;
        std::string topic;
        std::unique_ptr<QIVProcessConnection> connection;
        std::chrono::steady_clock::time_point lastHeard;
    };

    bool bindSocket();
    void acceptPeers(std::chrono::steady_clock::time_point now);
    // Makes room for one more peer: a peer that never opened a topic goes
    // before one that did, the one silent longest first.
    void dropOnePeer();
    void closePeer(std::size_t index);
    // False once the peer is gone or broke the protocol.
    bool servePeer(Peer& peer, std::chrono::steady_clock::time_point now);
    bool answerFrame(Peer& peer, const std::string& body);

    Clock clock_;
    std::string path_;
    int listening_ = -1;
    unsigned long socketInode_ = 0;
    std::vector<Peer> peers_;
    std::deque<std::string> mapRequests_;
};
