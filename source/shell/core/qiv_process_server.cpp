/*
 * Listens on the service's socket and serves its peers without blocking, a step at each call of
 * poll. create must succeed first; until then poll does nothing. Each pass accepts waiting peers,
 * reads what has arrived, and answers every whole frame, the first with a topic decision and later
 * ones through the peer's connection. Accepted map paths gather in one queue shared by the
 * connections, from which takeMapRequest hands them out.
 */
#include "shell/core/qiv_process_server.h"

#include "shell/core/process_channel.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

unsigned long inodeOfSocket(const std::string& path)
{
    struct stat status {};
    // Zero stands for no socket at this path, be it missing or another kind of file.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) {
        return 0;
    }
    return static_cast<unsigned long>(status.st_ino);
}

// A socket file nobody answers on is what an editor that ended abruptly
// leaves; only such a file is removed.
void removeStaleSocket(const std::string& path)
{
    // A successful connection proves that someone is listening, so the file must stay.
    const int probe = connectChannelSocket(path);
    if (probe >= 0) {
        closeChannelSocket(probe);
        return;
    }
    if (inodeOfSocket(path) != 0) {
        ::unlink(path.c_str());
    }
}

} // namespace

QIVProcessServer::QIVProcessServer(Clock clock) : clock_(std::move(clock)) {}

QIVProcessServer::~QIVProcessServer()
{
    for (Peer& peer : peers_) {
        closeChannelSocket(peer.socket);
    }
    if (listening_ >= 0) {
        closeChannelSocket(listening_);
        // Another editor may have taken the name since; its socket stays.
        if (inodeOfSocket(path_) == socketInode_) {
            ::unlink(path_.c_str());
        }
    }
}

bool QIVProcessServer::create(const std::string& service)
{
    path_ = channelSocketPath(service);
    // A server that already listens refuses a second create.
    if (path_.empty() || listening_ >= 0) {
        return false;
    }
    if (bindSocket()) {
        return true;
    }
    // This relies on bindSocket handing back the errno of bind. Only a name already taken is worth
    // a second try.
    if (errno != EADDRINUSE) {
        return false;
    }
    removeStaleSocket(path_);
    // Fails again when a live editor holds the name, since its socket file was left in place.
    return bindSocket();
}

bool QIVProcessServer::bindSocket()
{
    // Being non-blocking, the socket lets acceptPeers return as soon as nobody is waiting.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // close may overwrite errno, which create reads to choose its next step.
        const int reason = errno;
        ::close(socket);
        errno = reason;
        return false;
    }
    if (::listen(socket, 8) != 0) {
        ::close(socket);
        ::unlink(path_.c_str());
        return false;
    }
    listening_ = socket;
    // The inode lets the destructor tell its own socket file from a later one of the same name.
    socketInode_ = inodeOfSocket(path_);
    return true;
}

void QIVProcessServer::poll()
{
    if (listening_ < 0) {
        return;
    }
    const auto now = clock_();
    acceptPeers(now);
    const auto idleLimit = std::chrono::milliseconds(CHANNEL_IDLE_MILLISECONDS);
    for (std::size_t index = 0; index < peers_.size();) {
        Peer& peer = peers_[index];
        // Serving comes first because it renews lastHeard: a peer whose bytes are read in this
        // pass counts as heard now, however long it was silent before.
        if (servePeer(peer, now) && now - peer.lastHeard < idleLimit) {
            ++index;
            continue;
        }
        // The index stays, because the next peer moves into the freed place.
        closePeer(index);
    }
}

void QIVProcessServer::acceptPeers(std::chrono::steady_clock::time_point now)
{
    for (;;) {
        const int socket = ::accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            return;
        }
        // Making room before the insertion keeps the list within CHANNEL_MAX_PEERS.
        if (peers_.size() >= CHANNEL_MAX_PEERS) {
            dropOnePeer();
        }
        Peer peer;
        peer.socket = socket;
        peer.lastHeard = now;
        peers_.push_back(std::move(peer));
    }
}

void QIVProcessServer::dropOnePeer()
{
    const auto firstToGo = std::min_element(peers_.begin(), peers_.end(), [](const Peer& one, const Peer& other) {
        const bool oneOpened = one.connection != nullptr;
        const bool otherOpened = other.connection != nullptr;
        // Peers without an accepted topic go first, then the one silent longest. A peer without a
        // topic heard 1 second ago goes before an opened one silent for 4.
        return oneOpened != otherOpened ? !oneOpened : one.lastHeard < other.lastHeard;
    });
    if (firstToGo != peers_.end()) {
        closePeer(static_cast<std::size_t>(firstToGo - peers_.begin()));
    }
}

void QIVProcessServer::closePeer(std::size_t index)
{
    closeChannelSocket(peers_[index].socket);
    peers_.erase(peers_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool QIVProcessServer::servePeer(Peer& peer, std::chrono::steady_clock::time_point now)
{
    char chunk[1024];
    for (;;) {
        const ssize_t received = ::recv(peer.socket, chunk, sizeof chunk, 0);
        if (received == 0) {
            return false;
        }
        if (received < 0) {
            if (errno == EINTR) {
                continue;
            }
            // EAGAIN or EWOULDBLOCK means that everything received so far has been read; other
            // errors end the peer.
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                return false;
            }
            break;
        }
        peer.received.append(chunk, std::size_t(received));
        peer.lastHeard = now;
        // More than 4612 bytes hold at least one whole frame or an invalid length, so parsing can
        // go on. The rest waits in the socket for the next poll, and the buffer stays below 4612 +
        // 1024 + 1 bytes.
        if (peer.received.size() > 4 + CHANNEL_MAX_FRAME) {
            break;
        }
    }
    std::string body;
    // One read may bring several frames; they are answered in order until just a partial one is
    // left.
    for (;;) {
        switch (takeChannelFrame(peer.received, body)) {
        case ChannelFrameRead::INVALID:
            return false;
        case ChannelFrameRead::INCOMPLETE:
            return true;
        case ChannelFrameRead::COMPLETE:
            if (!answerFrame(peer, body)) {
                return false;
            }
            break;
        }
    }
}

bool QIVProcessServer::answerFrame(Peer& peer, const std::string& body)
{
    // A peer counts as connected once it has a connection object, so a second connect frame is
    // invalid and closes it.
    const ChannelRequest request = decodeChannelRequest(body, peer.connection != nullptr);
    switch (request.kind) {
    case ChannelRequest::INVALID:
        return false;
    case ChannelRequest::CONNECT: {
        peer.topic = request.topic;
        peer.connection = OnAcceptConnection(peer.topic);
        const bool accepted = peer.connection != nullptr;
        // A refused topic is still answered with 0 before the false result makes poll close the
        // peer.
        return sendChannelBytes(peer.socket, encodeChannelFrame(std::string(1, accepted ? '\1' : '\0'))) && accepted;
    }
    case ChannelRequest::POKE:
        break;
    }
    // The connection is not null here, as a request becomes a POKE only for a connected peer.
    const bool accepted = peer.connection->OnPoke(peer.topic, request.item, request.data, request.format);
    // Unlike a refused topic, a refused poke leaves the peer open; only a failed send closes it.
    return sendChannelBytes(peer.socket, encodeChannelFrame(std::string(1, accepted ? '\1' : '\0')));
}

std::unique_ptr<QIVProcessConnection> QIVProcessServer::OnAcceptConnection(const std::string& topic)
{
    if (topic != CHANNEL_TOPIC) {
        return nullptr;
    }
    // The connection gets a pointer to this server's queue, so it must not outlive the server.
    return std::make_unique<QIVProcessConnection>(&mapRequests_);
}

std::string QIVProcessServer::takeMapRequest()
{
    // An empty result means nothing is waiting; otherwise the oldest request comes first.
    if (mapRequests_.empty()) {
        return {};
    }
    std::string path = mapRequests_.front();
    mapRequests_.pop_front();
    return path;
}
