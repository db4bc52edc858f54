/*
 * Builds the hand-over channel in three layers: where the socket lies, how bytes become frames and
 * requests, and blocking socket calls for the sender. A path is handed out only after its folder
 * passed the ownership and mode checks, and an empty path means that there is no channel. Received
 * bytes gather in a buffer, takeChannelFrame cuts whole frames from it, and decodeChannelRequest
 * reads a frame according to whether the topic was already accepted. A sender runs
 * connectChannelSocket first, then requestOverChannel once for each frame.
 */
#include "shell/core/process_channel.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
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
    // An existing entry is no failure yet; the checks below decide whether it will do.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat status {};
    // lstat does not follow a symbolic link, so a link under this name fails the directory test.
    // The mask 077 covers the rights of group and others: mode 0750 leaves 050 and is refused.
    if (::lstat(folder.c_str(), &status) != 0) {
        return false;
    }
    return S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

std::string channelFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset, empty or relative value falls back to /tmp, where the user id keeps the folders of
    // different users apart.
    if (runtime && runtime[0] == '/') {
        return std::string(runtime) + "/" + CHANNEL_FOLDER_NAME;
    }
    return std::string("/tmp/") + CHANNEL_FOLDER_NAME + "-" + std::to_string(::getuid());
}

constexpr std::size_t LONGEST_DISPLAY_PART = 32;

// A display's part of the socket name: different displays give different
// parts, each of them a harmless file name.
std::string displayPart(const char* variable)
{
    const char* value = std::getenv(variable);
    std::string part;
    for (const char* byte = value ? value : ""; *byte; ++byte) {
        const unsigned char code = static_cast<unsigned char>(*byte);
        // strchr would also find the terminating zero, but the loop ends before that byte gets
        // here.
        if (std::isalnum(code) || std::strchr("._:-", code)) {
            part.push_back(*byte);
        } else {
            static const char hex[] = "0123456789ABCDEF";
            // A slash, 0x2F, becomes "%2F", so no part can add a folder to the path. "@" and "#"
            // are escaped too, which keeps the separators and the hashed form below distinct from
            // plain text.
            part += {'%', hex[code >> 4], hex[code & 15]};
        }
    }
    // The limit applies to the escaped text: eleven slashes make 33 characters and are hashed.
    if (part.size() <= LONGEST_DISPLAY_PART) {
        return part;
    }
    // FNV-1a: the same display gives the same name in every build.
    uint64_t hash = 14695981039346656037ull;
    for (const char byte : part) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    }
    char text[24];
    std::snprintf(text, sizeof text, "#%016llx", static_cast<unsigned long long>(hash));
    return text;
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
    const std::string path = folder + "/" + channelSocketName(service);
    // A path that fills sun_path exactly is refused too, because the terminating zero needs one
    // byte.
    if (path.size() >= sizeof(sockaddr_un::sun_path)) {
        return {};
    }
    return path;
}

std::string channelSocketName(const std::string& service)
{
    return service + "@" + displayPart("WAYLAND_DISPLAY") + "@" + displayPart("DISPLAY");
}

std::string encodeChannelFrame(const std::string& body)
{
    const auto length = static_cast<uint32_t>(body.size());
    std::string frame;
    // Lowest byte first: a body of 300 bytes, 0x12C, starts with 2C 01 00 00.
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
        // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and set
        // the higher bits of the length.
        length |= static_cast<uint32_t>(static_cast<unsigned char>(buffer[index])) << (8 * index);
    }
    // Refusing here, before the body has arrived, keeps a receiver from gathering bytes for an
    // oversized frame.
    if (length > CHANNEL_MAX_FRAME) {
        return ChannelFrameRead::INVALID;
    }
    if (buffer.size() < 4 + std::size_t(length)) {
        return ChannelFrameRead::INCOMPLETE;
    }
    body = buffer.substr(4, length);
    // Bytes after the frame stay in the buffer for the next call.
    buffer.erase(0, 4 + std::size_t(length));
    return ChannelFrameRead::COMPLETE;
}

ChannelRequest decodeChannelRequest(const std::string& body, bool connected)
{
    // The kind starts as INVALID, so each early return below refuses the frame.
    ChannelRequest request;
    if (!connected) {
        if (!body.empty() && body[0] == CHANNEL_CONNECT_FRAME) {
            request.kind = ChannelRequest::CONNECT;
            request.topic = body.substr(1);
        }
        return request;
    }
    if (body.size() < 3 || body[0] != CHANNEL_POKE_FRAME) {
        return request;
    }
    const std::size_t itemLength = static_cast<unsigned char>(body[1]);
    // The three fixed bytes are kind, item length and format. For "map_open", 8 bytes long, the
    // format is byte 10 and the data start at byte 11. The first test also keeps the subtraction
    // in the second from wrapping below zero.
    if (body.size() < 3 + itemLength || body.size() - 3 - itemLength > CHANNEL_MAX_DATA) {
        return request;
    }
    request.kind = ChannelRequest::POKE;
    request.item = body.substr(2, itemLength);
    request.format = static_cast<unsigned char>(body[2 + itemLength]);
    request.data = body.substr(3 + itemLength);
    return request;
}

std::string encodeChannelPoke(const std::string& item, const std::string& data, int format)
{
    // The length must fit one byte. An empty result cannot be mistaken for a body, which has at
    // least three bytes.
    if (item.size() > 255) {
        return {};
    }
    std::string body(1, CHANNEL_POKE_FRAME);
    body.push_back(static_cast<char>(item.size()));
    body += item;
    body.push_back(static_cast<char>(format));
    return body + data;
}

bool sendChannelBytes(int socket, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that could
        // end the process. One call may take just part of the bytes, hence the loop.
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
        // Zero means the peer closed the connection; an expired timeout arrives as a negative
        // result.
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
    // The address was zeroed and its last byte is not written, so the path stays terminated.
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
