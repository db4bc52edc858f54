#pragma once
// The local channel through which a later start of the editor hands a map to
// the one already running: a Unix stream socket named after the service, in a
// folder only the user can enter, so that no other local user can reach it.
//
// Every message is a frame: a 32-bit little-endian length, then that many
// bytes. A connection opens with a topic frame ('C' + topic) that the server
// answers with one byte (1 accepted, 0 refused); each poke is a frame
// ('P', the item's length byte, the item, the format byte, the data) that is
// answered the same way.
#include <string>

constexpr char CHANNEL_HOST[] = "localhost";
constexpr char CHANNEL_SERVICE[] = "qiv_host";
constexpr char CHANNEL_TOPIC[] = "qiv_talk";
constexpr char CHANNEL_MAP_OPEN_ITEM[] = "map_open";
constexpr int CHANNEL_TEXT_FORMAT = 1;

// The largest poke data and the largest frame a receiver reads.
constexpr std::size_t CHANNEL_MAX_DATA = 4096;
constexpr std::size_t CHANNEL_MAX_FRAME = CHANNEL_MAX_DATA + 512;

// How long a sender waits for the other side before it gives up.
constexpr int CHANNEL_TIMEOUT_MILLISECONDS = 2000;

constexpr char CHANNEL_CONNECT_FRAME = 'C';
constexpr char CHANNEL_POKE_FRAME = 'P';

// The socket of a service: "$XDG_RUNTIME_DIR/ostrel-map-editor/<service>",
// else "/tmp/ostrel-map-editor-<uid>/<service>". The folder is created with
// mode 0700; empty when it cannot be made or is not the user's own private
// folder (then there is no channel at all).
std::string channelSocketPath(const std::string& service);

std::string encodeChannelFrame(const std::string& body);

enum class ChannelFrameRead { INCOMPLETE, COMPLETE, INVALID };
// Takes the first whole frame out of the buffer; INVALID when it announces
// more than CHANNEL_MAX_FRAME bytes.
ChannelFrameRead takeChannelFrame(std::string& buffer, std::string& body);

// Blocking helpers of the sending side, bounded by the socket's timeouts.
bool sendChannelBytes(int socket, const std::string& bytes);
bool receiveChannelFrame(int socket, std::string& body);
// Sends one frame and reads the one-byte answer: true when it is 1.
bool requestOverChannel(int socket, const std::string& body);

// A blocking connection to the socket with the sending timeouts set; -1 when
// nobody listens there.
int connectChannelSocket(const std::string& path);
void closeChannelSocket(int socket);
