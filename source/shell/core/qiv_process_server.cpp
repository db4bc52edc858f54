#include "shell/core/qiv_process_server.h"

#include "shell/core/process_channel.h"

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
    if (::lstat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) {
        return 0;
    }
    return static_cast<unsigned long>(status.st_ino);
}

// A socket file nobody answers on is what an editor that ended abruptly
// leaves; only such a file is removed.
void removeStaleSocket(const std::string& path)
{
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
    if (path_.empty() || listening_ >= 0) {
        return false;
    }
    if (bindSocket()) {
        return true;
    }
    if (errno != EADDRINUSE) {
        return false;
    }
    removeStaleSocket(path_);
    return bindSocket();
}

bool QIVProcessServer::bindSocket()
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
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
    socketInode_ = inodeOfSocket(path_);
    return true;
}

void QIVProcessServer::poll()
{
    if (listening_ < 0) {
        return;
    }
    acceptPeers();
    for (std::size_t index = 0; index < peers_.size();) {
        if (servePeer(peers_[index])) {
            ++index;
            continue;
        }
        closeChannelSocket(peers_[index].socket);
        peers_.erase(peers_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void QIVProcessServer::acceptPeers()
{
    for (;;) {
        const int socket = ::accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            return;
        }
        Peer peer;
        peer.socket = socket;
        peers_.push_back(std::move(peer));
    }
}

bool QIVProcessServer::servePeer(Peer& peer)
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
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                return false;
            }
            break;
        }
        peer.received.append(chunk, std::size_t(received));
        if (peer.received.size() > 4 + CHANNEL_MAX_FRAME) {
            break;
        }
    }
    std::string body;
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
    if (!peer.connection) {
        if (body.empty() || body[0] != CHANNEL_CONNECT_FRAME) {
            return false;
        }
        peer.topic = body.substr(1);
        peer.connection = OnAcceptConnection(peer.topic);
        const bool accepted = peer.connection != nullptr;
        return sendChannelBytes(peer.socket, encodeChannelFrame(std::string(1, accepted ? '\1' : '\0'))) && accepted;
    }
    if (body.size() < 3 || body[0] != CHANNEL_POKE_FRAME) {
        return false;
    }
    const std::size_t itemLength = static_cast<unsigned char>(body[1]);
    if (body.size() < 3 + itemLength || body.size() - 3 - itemLength > CHANNEL_MAX_DATA) {
        return false;
    }
    const std::string item = body.substr(2, itemLength);
    const int format = static_cast<unsigned char>(body[2 + itemLength]);
    const bool accepted = peer.connection->OnPoke(peer.topic, item, body.substr(3 + itemLength), format);
    return sendChannelBytes(peer.socket, encodeChannelFrame(std::string(1, accepted ? '\1' : '\0')));
}

std::unique_ptr<QIVProcessConnection> QIVProcessServer::OnAcceptConnection(const std::string& topic)
{
    if (topic != CHANNEL_TOPIC) {
        return nullptr;
    }
    return std::make_unique<QIVProcessConnection>(&mapRequests_);
}

std::string QIVProcessServer::takeMapRequest()
{
    if (mapRequests_.empty()) {
        return {};
    }
    std::string path = mapRequests_.front();
    mapRequests_.pop_front();
    return path;
}
