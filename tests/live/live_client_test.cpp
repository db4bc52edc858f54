// The live client's log and the end of its session: the log's line format at
// a fixed time, the greeting, and a close that takes the client's own
// connection with its unsent messages.
#include "recording_live_log.h"
#include "scripted_live_stream.h"

#include "live/core/live_client.h"
#include "live/core/live_log_line.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(LiveLogLine, TheTimeOfDayIsTwoDigitsAField)
{
    // The rows cover zero padding (9, 5, 3 gives 09:05:03), both ends of the day, an empty text,
    // which still leaves the blank after the colon, and a text with a colon of its own, which goes
    // through unchanged.
    const struct {
        TimeOfDay time;
        const char* text;
        const char* line;
    } cases[] = {
        {{9, 5, 3}, "Joined.", ">> 09:05:03 Server: Joined.\n"},
        {{0, 0, 0}, "", ">> 00:00:00 Server: \n"},
        {{23, 59, 59}, "a: b", ">> 23:59:59 Server: a: b\n"},
        {{12, 10, 9}, "x", ">> 12:10:09 Server: x\n"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(liveLogLine(entry.time, entry.text), entry.line);
    }
}

TEST(LiveClient, TheLogGreetsTheSessionAndTheCloseEndsItWithTheUnsentMessages)
{
    ScopedDefaultSettings defaults;
    RecordingLiveLog log;
    auto socket = std::make_shared<ScriptedSocket>();
    // The first write blocks, so the cursor update below stays queued and the close has an unsent
    // message to drop.
    socket->script = {ScriptedSocket::wouldBlock()};
    // closeSession() ends the client, so the test holds a bare pointer, does not delete it and
    // does not use it after the close. The later checks read the log and the socket, which outlive
    // it.
    auto* client = new LiveClient({"map.example", 7171}, std::make_unique<ScriptedLiveStream>(socket));
    client->startLog(log);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"New Live mapping session started.", "Joined server map.example:7171."}));
    EXPECT_EQ(client->getHostName(), "map.example");
    EXPECT_FALSE(client->isHost());
    client->updateCursor(1, 2, 7);
    ASSERT_EQ(client->connection()->queuedCount(), 1u);

    client->closeSession();
    EXPECT_EQ(log.lines.back(), "Disconnected from server.");
    EXPECT_TRUE(log.ended);
    EXPECT_TRUE(socket->closed);
    EXPECT_TRUE(socket->wire.empty());
}

TEST(LiveClient, NothingPendingSendsNothingAndAClientWithoutConnectionSendsNowhere)
{
    ScopedDefaultSettings defaults;
    auto socket = std::make_shared<ScriptedSocket>();
    auto* client = new LiveClient({"localhost", 31313}, std::make_unique<ScriptedLiveStream>(socket));
    client->sendNodeRequests();
    // Stricter than an empty wire, which a write that was tried and blocked would leave as well.
    EXPECT_EQ(socket->writes, 0);
    client->closeSession();

    RecordingLiveLog log;
    auto* unconnected = new LiveClient({"localhost", 31313}, nullptr);
    unconnected->startLog(log);
    unconnected->updateCursor(1, 2, 7);
    unconnected->requestNode(1, 2, false);
    unconnected->sendNodeRequests();
    // A message was built and came back to the pool, although there was no connection to take it.
    EXPECT_EQ(unconnected->pooledCount(), 1u);
    unconnected->closeSession();
    EXPECT_EQ(log.lines.back(), "Disconnected from server.");
}

} // namespace
