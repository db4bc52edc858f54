#pragma once
// The local channel through which a later start of the editor hands a map to
// the one already running: a Unix stream socket named after the service, in a
// folder only the user can enter, so that no other local user can reach it.
//
// The channel belongs to one display: the socket's name carries the X display
// and the Wayland display the editor's windows go to, so that a start on
// another display opens its own window instead of handing its map to an
// editor the user cannot see there.
//
// Every message is a frame: a 32-bit little-endian length, then that many
// bytes. A connection opens with a topic frame ('C' + topic) that the server
// answers with one byte (1 accepted, 0 refused); each poke is a frame
// ('P', the item's length byte, the item, the format byte, the data) that is
// answered the same way.
#include <cstddef>
#include <string>

constexpr char CHANNEL_HOST[] = "localhost";
constexpr char CHANNEL_SERVICE[] = "qiv_host";
constexpr char CHANNEL_TOPIC[] = "qiv_talk";
constexpr char CHANNEL_MAP_OPEN_ITEM[] = "map_open";
constexpr int CHANNEL_TEXT_FORMAT = 1;

// The largest poke data and the largest frame a receiver reads.
constexpr std::size_t CHANNEL_MAX_DATA = 4096;
constexpr std::size_t CHANNEL_MAX_FRAME = CHANNEL_MAX_DATA + 512;

// The most peers a server holds at once, and how long one may send nothing
// before the server closes it: idle connections cannot pile up.
constexpr std::size_t CHANNEL_MAX_PEERS = 16;
constexpr int CHANNEL_IDLE_MILLISECONDS = 5000;

// How long a sender waits for the other side before it gives up.
constexpr int CHANNEL_TIMEOUT_MILLISECONDS = 2000;

constexpr char CHANNEL_CONNECT_FRAME = 'C';
constexpr char CHANNEL_POKE_FRAME = 'P';

// The socket of a service: "$XDG_RUNTIME_DIR/ostrel-map-editor/<name>",
// else "/tmp/ostrel-map-editor-<uid>/<name>", the name being
// channelSocketName. The folder is created with mode 0700; empty when it
// cannot be made or is not the user's own private folder (then there is no
// channel at all).
std::string channelSocketPath(const std::string& service);

// "<service>@<WAYLAND_DISPLAY>@<DISPLAY>" of this process's environment
// (an unset variable gives an empty part). Bytes other than letters, digits
// and "._:-" are written as "%XX", so that different displays never share a
// name; a display part longer than 32 bytes is replaced by a hash of it, so
// that the socket's path stays within what a socket address can hold.
std::string channelSocketName(const std::string& service);

std::string encodeChannelFrame(const std::string& body);

enum class ChannelFrameRead { INCOMPLETE, COMPLETE, INVALID };
// Takes the first whole frame out of the buffer; INVALID when it announces
// more than CHANNEL_MAX_FRAME bytes.
ChannelFrameRead takeChannelFrame(std::string& buffer, std::string& body);

// What one frame from a peer asks: before the topic is accepted only a
// connect frame is understood, afterwards only pokes.
struct ChannelRequest {
    enum Kind { INVALID, CONNECT, POKE };
    Kind kind = INVALID;
    std::string topic;
    std::string item;
    int format = 0;
    std::string data;
};
ChannelRequest decodeChannelRequest(const std::string& body, bool connected);
// The body of a poke frame; empty when the item is longer than 255 bytes.
std::string encodeChannelPoke(const std::string& item, const std::string& data, int format);

// Blocking helpers of the sending side, bounded by the socket's timeouts.
bool sendChannelBytes(int socket, const std::string& bytes);
bool receiveChannelFrame(int socket, std::string& body);
// Sends one frame and reads the one-byte answer: true when it is 1.
bool requestOverChannel(int socket, const std::string& body);

// A blocking connection to the socket with the sending timeouts set; -1 when
// nobody listens there.
int connectChannelSocket(const std::string& path);
void closeChannelSocket(int socket);
