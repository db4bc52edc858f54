#include "shell/core/process_channel.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char CHANNEL_FOLDER_NAME[] = "ostrel-map-editor";

// The folder exists (or was just made) as a real directory of this user that
// nobody else may enter.
bool isPrivateFolder(const std::string& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) {
        return false;
    }
    return S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

std::string channelFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        return std::string(runtime) + "/" + CHANNEL_FOLDER_NAME;
    }
    return std::string("/tmp/") + CHANNEL_FOLDER_NAME + "-" + std::to_string(::getuid());
}

void setTimeouts(int socket)
{
    timeval timeout{};
    timeout.tv_sec = CHANNEL_TIMEOUT_MILLISECONDS / 1000;
    timeout.tv_usec = (CHANNEL_TIMEOUT_MILLISECONDS % 1000) * 1000;
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

} // namespace

std::string channelSocketPath(const std::string& service)
{
    const std::string folder = channelFolder();
    if (!isPrivateFolder(folder)) {
        return {};
    }
    const std::string path = folder + "/" + service;
    if (path.size() >= sizeof(sockaddr_un::sun_path)) {
        return {};
    }
    return path;
}

std::string encodeChannelFrame(const std::string& body)
{
    const auto length = static_cast<uint32_t>(body.size());
    std::string frame;
    for (int shift = 0; shift < 32; shift += 8) {
        frame.push_back(static_cast<char>((length >> shift) & 0xff));
    }
    return frame + body;
}

ChannelFrameRead takeChannelFrame(std::string& buffer, std::string& body)
{
    if (buffer.size() < 4) {
        return ChannelFrameRead::INCOMPLETE;
    }
    uint32_t length = 0;
    for (int index = 0; index < 4; ++index) {
        length |= static_cast<uint32_t>(static_cast<unsigned char>(buffer[index])) << (8 * index);
    }
    if (length > CHANNEL_MAX_FRAME) {
        return ChannelFrameRead::INVALID;
    }
    if (buffer.size() < 4 + std::size_t(length)) {
        return ChannelFrameRead::INCOMPLETE;
    }
    body = buffer.substr(4, length);
    buffer.erase(0, 4 + std::size_t(length));
    return ChannelFrameRead::COMPLETE;
}

bool sendChannelBytes(int socket, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        sent += std::size_t(written);
    }
    return true;
}

bool receiveChannelFrame(int socket, std::string& body)
{
    std::string buffer;
    char chunk[512];
    for (;;) {
        switch (takeChannelFrame(buffer, body)) {
        case ChannelFrameRead::COMPLETE:
            return true;
        case ChannelFrameRead::INVALID:
            return false;
        case ChannelFrameRead::INCOMPLETE:
            break;
        }
        const ssize_t received = ::recv(socket, chunk, sizeof chunk, 0);
        if (received < 0 && errno == EINTR) {
            continue;
        }
        if (received <= 0) {
            return false;
        }
        buffer.append(chunk, std::size_t(received));
    }
}

bool requestOverChannel(int socket, const std::string& body)
{
    std::string answer;
    return sendChannelBytes(socket, encodeChannelFrame(body)) && receiveChannelFrame(socket, answer) &&
           answer == std::string(1, '\1');
}

int connectChannelSocket(const std::string& path)
{
    if (path.empty()) {
        return -1;
    }
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return -1;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    setTimeouts(socket);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

void closeChannelSocket(int socket)
{
    if (socket >= 0) {
        ::close(socket);
    }
}
