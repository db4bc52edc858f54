// Live messages on the wire: the frame of each kind (the length header in
// clear, the rest scrambled), writes the socket takes in parts or not at
// all, a broken socket or a peer that reads nothing, and the message pool.
#include "recording_live_log.h"
#include "scripted_live_stream.h"

#include "live/core/live_client.h"
#include "live/core/live_connection.h"
#include "live/core/live_node_key.h"
#include "model/settings.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

// The scramble key and the cursor colour are read from the settings. gtest builds the fixture anew
// for each test, so each one starts from the defaults, even after a test that set another key.
class LiveMessages : public testing::Test {
    ScopedDefaultSettings defaults_;
};

// A client on a scripted socket, with a log; the client ends itself.
struct ClientOnScriptedSocket {
    ClientOnScriptedSocket() : socket(std::make_shared<ScriptedSocket>())
    {
        client = new LiveClient({"localhost", 31313}, std::make_unique<ScriptedLiveStream>(socket));
        client->startLog(log);
        // Drops the greeting lines, so that a test compares only what its own steps log.
        log.lines.clear();
    }
    // The body runs before the members are destroyed, so the log is still there for the lines that
    // the close writes.
    ~ClientOnScriptedSocket()
    {
        // After a broken socket the client has already ended and the pointer dangles. The stream's
        // destructor sets closed, which tells the two cases apart.
        if (!socket->closed) {
            client->closeSession();
        }
    }

    RecordingLiveLog log;
    std::shared_ptr<ScriptedSocket> socket;
    LiveClient* client = nullptr;
};

// The frame of a payload as it must reach the wire.
Bytes frameOf(const Bytes& payload)
{
    // The header counts the payload without its own four bytes, lowest byte first: a payload of 13
    // bytes gives 13, 0, 0, 0 and a frame of 17.
    const auto length = static_cast<uint32_t>(payload.size());
    Bytes frame{static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length >> 16),
                static_cast<uint8_t>(length >> 24)};
    // The key is read at each call, so frames built before and after a change of the setting
    // differ.
    const LiveScrambler scrambler = LiveScrambler::fromSettings();
    for (uint8_t byte : payload) {
        frame.push_back(scrambler.scramble(byte));
    }
    return frame;
}

// The payload is written as it is before scrambling and without the header. The frame size is
// stated by hand, apart from frameOf(), as a second check: payload plus four.
struct LayoutCase {
    const char* name;
    std::function<void(LiveClient&)> send;
    Bytes payload;
    size_t frameSize;
};

TEST_F(LiveMessages, EachKindGoesOutAsItsFrameWithTheHeaderInClear)
{
    const std::vector<LayoutCase> cases = {
        {"node request of two keys, ascending",
         [](LiveClient& client) {
             // Requested in descending order of their keys: (8, 4) gives (2 << 18) | (1 << 4) =
             // 0x00080010, and (0, 0) with the flag gives 1. The payload holds 32, the count in
             // four bytes, then the keys in ascending order, each lowest byte first.
             client.requestNode(8, 4, false);
             client.requestNode(0, 0, true);
             client.sendNodeRequests();
         },
         {32, 2, 0, 0, 0, 0x01, 0, 0, 0, 0x10, 0x00, 0x08, 0x00},
         17},
        {"the same node twice is one key",
         [](LiveClient& client) {
             // Both nodes lie in the block from 4 to 7 on each axis: 5, 6 and 7 shifted right by 2
             // are all 1, so both give (1 << 18) | (1 << 4) = 0x00040010.
             client.requestNode(5, 6, false);
             client.requestNode(7, 7, false);
             client.sendNodeRequests();
         },
         {32, 1, 0, 0, 0, 0x10, 0x00, 0x04, 0x00},
         13},
        {"cursor update in the colour of the settings",
         [](LiveClient& client) { client.updateCursor(1000, 2000, 7); },
         {34, 77, 0, 0, 0, 0, 166, 0, 128, 0xE8, 0x03, 0xD0, 0x07, 7},
         18},
        {"cursor x and y as their low 16 bits",
         [](LiveClient& client) { client.updateCursor(65536 + 3, 65535, 15); },
         {34, 77, 0, 0, 0, 0, 166, 0, 128, 3, 0, 0xFF, 0xFF, 15},
         18},
    };
    // In the cursor rows 1000 is 0x03E8 and travels as E8, 03. 65536 + 3 is 0x10003 and keeps only
    // 3, 0, while 65535 fills both of its bytes.
    for (const LayoutCase& layout : cases) {
        SCOPED_TRACE(layout.name);
        // A new session for each row, so that the wire starts empty and no requested node carries
        // over.
        ClientOnScriptedSocket session;
        layout.send(*session.client);
        EXPECT_EQ(session.socket->wire.size(), layout.frameSize);
        EXPECT_EQ(session.socket->wire, frameOf(layout.payload));
        // Scrambled: not one byte after the header travels as it was built.
        for (size_t index = 4; index < session.socket->wire.size(); ++index) {
            EXPECT_NE(session.socket->wire[index], layout.payload[index - 4]) << index;
        }
    }
}

TEST_F(LiveMessages, NodeKeysHoldTheBlockAndTheHalfOfTheFloors)
{
    // x >> 2 starts at bit 18, y >> 2 at bit 4, and the flag is bit 0, so all of x and y from 0 to
    // 3 share a key. The largest coordinate gives 65535 >> 2 = 16383, which is 14 bits: y fills
    // bits 4 to 17 and x bits 18 to 31, without overlap.
    EXPECT_EQ(liveNodeKey(0, 0, false), 0u);
    EXPECT_EQ(liveNodeKey(3, 3, false), 0u);
    EXPECT_EQ(liveNodeKey(0, 0, true), 1u);
    EXPECT_EQ(liveNodeKey(4, 0, false), 1u << 18);
    EXPECT_EQ(liveNodeKey(0, 4, false), 1u << 4);
    EXPECT_EQ(liveNodeKey(65535, 65535, true), (16383u << 18) | (16383u << 4) | 1u);
}

TEST_F(LiveMessages, TheScrambleKeyIsASetting)
{
    EXPECT_EQ(settings().getInteger(SettingId::LIVE_SCRAMBLE_KEY), 0x5A);
    const Bytes payload{34, 77, 0, 0, 0, 0, 166, 0, 128, 0xE8, 0x03, 0xD0, 0x07, 7};
    // Built before the key changes. frameOf() reads the same setting as the client, so only the
    // comparison with this older frame proves that the new key alters the wire.
    const Bytes withDefaultKey = frameOf(payload);
    settings().setInteger(SettingId::LIVE_SCRAMBLE_KEY, 0x33);
    // Made after the key is set, since a LiveConnection takes its scrambler in its constructor.
    ClientOnScriptedSocket session;
    session.client->updateCursor(1000, 2000, 7);
    EXPECT_EQ(session.socket->wire, frameOf(payload));
    EXPECT_NE(session.socket->wire, withDefaultKey);
}

TEST_F(LiveMessages, APartlyTakenWriteGoesOnWithoutWritingTheHeaderAgain)
{
    ClientOnScriptedSocket whole;
    // An undisturbed session supplies the expected bytes.
    whole.client->updateCursor(10, 20, 7);

    ClientOnScriptedSocket session;
    // The steps take 3 + 5 + 1 = 9 of the frame's 18 bytes, and with the script used up the fourth
    // write takes the other 9. The first stop falls inside the four header bytes, the second
    // inside the payload.
    session.socket->script = {ScriptedSocket::take(3), ScriptedSocket::take(5), ScriptedSocket::take(1)};
    session.client->updateCursor(10, 20, 7);
    EXPECT_EQ(session.socket->writes, 4);
    EXPECT_EQ(session.socket->wire, whole.socket->wire);
    EXPECT_EQ(session.client->connection()->queuedCount(), 0u);
}

TEST_F(LiveMessages, AWriteThatWouldBlockGoesOnWhenTheSocketCanTakeBytes)
{
    ClientOnScriptedSocket whole;
    whole.client->updateCursor(10, 20, 7);
    whole.client->updateCursor(11, 20, 7);

    ClientOnScriptedSocket session;
    // The first write takes the header and two bytes of the payload. The second blocks, and the
    // connection leaves a notice with the socket.
    session.socket->script = {ScriptedSocket::take(6), ScriptedSocket::wouldBlock()};
    session.client->updateCursor(10, 20, 7);
    ASSERT_TRUE(session.socket->writableNotice);
    EXPECT_EQ(session.socket->wire.size(), 6u);
    // While the socket is full, a new message waits behind the first.
    session.client->updateCursor(11, 20, 7);
    // Still two writes: the new message did not try the socket. The count of two below includes
    // the message that is partly sent.
    EXPECT_EQ(session.socket->writes, 2);
    EXPECT_EQ(session.client->connection()->queuedCount(), 2u);

    // The script is used up, so the rest of the first frame and then the whole second one go out
    // from within this call.
    session.socket->becomeWritable();
    EXPECT_EQ(session.socket->wire, whole.socket->wire);
    EXPECT_EQ(session.client->connection()->queuedCount(), 0u);
    // Both messages waited at the same time, so the second could not reuse the first, and two come
    // back.
    EXPECT_EQ(session.client->pooledCount(), 2u);
    EXPECT_TRUE(session.log.lines.empty());
}

TEST_F(LiveMessages, ABrokenSocketClosesTheSessionOnce)
{
    ClientOnScriptedSocket session;
    session.socket->script = {ScriptedSocket::take(2), ScriptedSocket::fail()};
    session.client->updateCursor(10, 20, 7);
    // The client has ended itself: no application runs to defer it.
    EXPECT_TRUE(session.socket->closed);
    // The whole log is compared, so a second close would show as a further line.
    EXPECT_EQ(session.log.lines, (std::vector<std::string>{"SOCKET WRITE ERROR!", "Disconnected from server."}));
    EXPECT_TRUE(session.log.ended);
    EXPECT_EQ(session.socket->writes, 2);
}

// A socket of the connection's own for the pool and the log.
struct RecordingNetSocket : NetSocket {
    std::vector<std::string> lines;
    // A count rather than a flag, so that a loss reported twice would be seen.
    int lost = 0;
    void writeLog(const std::string& text) override { lines.push_back(text); }
    void connectionLost() override { ++lost; }
};

TEST_F(LiveMessages, APeerThatReadsNothingCannotGrowTheQueueWithoutBound)
{
    RecordingNetSocket owner;
    auto socket = std::make_shared<ScriptedSocket>();
    socket->script = {ScriptedSocket::wouldBlock()};
    // Built without a LiveClient: connectionLost() only counts here, so the connection can still
    // be questioned after it has closed. The owner is declared first and so outlives it.
    LiveConnection connection(owner, std::make_unique<ScriptedLiveStream>(socket), LiveScrambler(0x5A));
    std::unique_ptr<LiveMessage> first = owner.getMessage();
    first->writeU8(34);
    connection.queueMessage(std::move(first));
    EXPECT_EQ(connection.queuedCount(), 1u);
    EXPECT_TRUE(owner.lines.empty());

    std::unique_ptr<LiveMessage> large = owner.getMessage();
    // This message alone is as long as the bound. With the five bytes of the blocked first one,
    // four of header and one of payload, the queue would pass it.
    large->bytes().resize(LiveConnection::maxQueuedBytes);
    connection.queueMessage(std::move(large));
    EXPECT_EQ(owner.lines, (std::vector<std::string>{"SEND QUEUE FULL!"}));
    EXPECT_EQ(owner.lost, 1);
    EXPECT_TRUE(socket->closed);
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(connection.queuedCount(), 0u);
    // Closed: a later message goes back to the pool unsent.
    connection.queueMessage(owner.getMessage());
    // Had both messages dropped at the close gone to the pool, it would hold two here.
    EXPECT_EQ(owner.pooledCount(), 1u);
}

TEST_F(LiveMessages, ThePoolGivesBackTheLastReleasedMessageWithItsHeaderBytesOnly)
{
    RecordingNetSocket owner;
    std::unique_ptr<LiveMessage> first = owner.getMessage();
    EXPECT_EQ(first->bytes(), Bytes(4, 0));
    EXPECT_EQ(first->sendPosition(), -1);
    std::unique_ptr<LiveMessage> second = owner.getMessage();
    LiveMessage* secondAddress = second.get();
    LiveMessage* firstAddress = first.get();
    // These marks show what reuse resets: the header byte 9 stays, the four bytes written after it
    // go, and the send position returns to -1. The header must therefore be written afresh for
    // each frame.
    second->bytes()[0] = 9;
    second->writeU32(0xDEADBEEF);
    second->setSendPosition(8);
    // The order matters: the pool hands out the last released message first, so the second comes
    // back before the first.
    owner.releaseMessage(std::move(first));
    owner.releaseMessage(std::move(second));

    std::unique_ptr<LiveMessage> reused = owner.getMessage();
    EXPECT_EQ(reused.get(), secondAddress);
    EXPECT_EQ(reused->bytes(), (Bytes{9, 0, 0, 0}));
    EXPECT_EQ(reused->sendPosition(), -1);
    // Its buffer is kept: building the next message allocates nothing.
    EXPECT_GE(reused->bytes().capacity(), 8u);
    // The pointer returned here is a temporary that dies with the statement and does not release
    // its message to the pool, so the pool is empty afterwards.
    EXPECT_EQ(owner.getMessage().get(), firstAddress);
    EXPECT_EQ(owner.pooledCount(), 0u);
}

TEST_F(LiveMessages, AReusedMessageGoesOutWithItsOwnHeader)
{
    ClientOnScriptedSocket session;
    session.client->requestNode(8, 4, false);
    session.client->requestNode(0, 0, true);
    session.client->sendNodeRequests();
    EXPECT_EQ(session.client->pooledCount(), 1u);
    // The first payload has 13 bytes and the next has 14, so a header left over from the first
    // would show in the comparison. Clearing the wire leaves only the second frame to compare.
    session.socket->wire.clear();
    session.client->updateCursor(1000, 2000, 7);
    EXPECT_EQ(session.socket->wire, frameOf({34, 77, 0, 0, 0, 0, 166, 0, 128, 0xE8, 0x03, 0xD0, 0x07, 7}));
    EXPECT_EQ(session.client->pooledCount(), 1u);
}

} // namespace
