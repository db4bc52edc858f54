// The single-instance hand-over: the channel between a later start and the
// editor already running, and what the running editor accepts from it.
#include "shell/core/map_hand_over.h"
#include "shell/core/process_channel.h"
#include "shell/core/qiv_process_client.h"

#include "support/file_contents.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The first editor's event loop, polling its channel while a later start
// talks to it from the test's thread.
class ServingLoop {
public:
    // The thread holds a reference to the server, so the server must outlive the loop. Polling
    // belongs to this thread while the loop lives, which is why the tests take the map requests
    // from the server only after the loop's scope has ended.
    explicit ServingLoop(QIVProcessServer& server)
        : thread_([this, &server] {
              while (!stop_) {
                  server.poll();
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          })
    {
    }
    ~ServingLoop()
    {
        stop_ = true;
        // Joined after stop_ is set, as the thread's loop would otherwise never end and the join
        // would wait for ever.
        thread_.join();
    }

private:
    // Must stay declared before thread_: members are initialised in this order, and the thread
    // reads stop_ as soon as it starts.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The server's clock, moved on by the test alone.
class TestClock {
public:
    // The returned function keeps a pointer to this clock, so a test declares the clock before the
    // server that uses it.
    QIVProcessServer::Clock clock()
    {
        return [this] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(now_.load())); };
    }
    void advance(int milliseconds) { now_ += milliseconds; }

private:
    // Atomic, as a ServingLoop can read the time from its own thread.
    std::atomic<long long> now_{1000000};
};

// True once the server closed its end of the connection.
bool closedByServer(int socket)
{
    char byte = 0;
    // recv gives 0 once the other end is closed and nothing is left to read. On an open connection
    // without data it gives -1 at once, because of MSG_DONTWAIT. Unread answers would hide a
    // close, so they have to be received first.
    return ::recv(socket, &byte, 1, MSG_DONTWAIT) == 0;
}

class MapHandOver : public ::testing::Test {
protected:
    std::string writeMap(const std::string& name)
    {
        const std::string path = maps_.file(name);
        writeFile(path, "OTBM");
        return path;
    }

    // Spelled out here and not asked of channelSocketPath, so that a change in the naming makes
    // the tests fail. The :7 comes from display_.
    std::string socketPath() const
    {
        return (folders_.runtimeDirectory() / "ostrel-map-editor" / "qiv_host@@:7").string();
    }

    ScopedUserFolders folders_;
    ScopedEnvironmentVariable display_{"DISPLAY", ":7"};
    ScopedEnvironmentVariable wayland_{"WAYLAND_DISPLAY", std::nullopt};
    TempDir maps_;
};

TEST_F(MapHandOver, LaterStartHandsItsMapToTheRunningEditorAndNeverServes)
{
    SingleInstanceStart first = startSingleInstance("");
    ASSERT_TRUE(first.server);
    EXPECT_FALSE(first.handedOver);
    struct stat folder {};
    ASSERT_EQ(::stat((folders_.runtimeDirectory() / "ostrel-map-editor").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    const std::string castle = writeMap("burg-\xc3\xa4\xc3\xb6.otbm");
    const std::string second = writeMap("second.otbm");
    {
        // A later start waits for the server's answer, so the server has to be polled from another
        // thread while this one is inside startSingleInstance.
        ServingLoop loop(*first.server);
        SingleInstanceStart later = startSingleInstance(castle);
        EXPECT_TRUE(later.handedOver);
        EXPECT_FALSE(later.server);
        EXPECT_TRUE(startSingleInstance(second).handedOver);

        SingleInstanceStart withoutMap = startSingleInstance("");
        EXPECT_FALSE(withoutMap.handedOver);
        EXPECT_FALSE(withoutMap.server);
    }
    EXPECT_EQ(first.server->takeMapRequest(), castle);
    EXPECT_EQ(first.server->takeMapRequest(), second);
    EXPECT_FALSE(first.server->hasMapRequest());

    // Destroying the server removes its socket file, and the next start can serve again.
    first.server.reset();
    EXPECT_FALSE(fs::exists(socketPath()));
    EXPECT_TRUE(startSingleInstance("").server);
}

TEST_F(MapHandOver, OtherTopicsItemsAndPathsChangeNothing)
{
    SingleInstanceStart first = startSingleInstance("");
    ASSERT_TRUE(first.server);
    const std::string map = writeMap("castle.otbm");
    {
        ServingLoop loop(*first.server);
        QIVProcessClient other;
        EXPECT_EQ(other.makeConnection(CHANNEL_HOST, CHANNEL_SERVICE, "qiv_chat"), nullptr);

        QIVProcessClient client;
        QIVProcessConnection* connection = client.makeConnection(CHANNEL_HOST, CHANNEL_SERVICE, CHANNEL_TOPIC);
        ASSERT_NE(connection, nullptr);
        // Three refusals for three reasons: an unknown item, the known item in capitals, and a
        // path that does not end in .otbm. None of them may leave a request behind, as the counts
        // after the loop show.
        EXPECT_FALSE(connection->poke("map_close", map, CHANNEL_TEXT_FORMAT));
        EXPECT_FALSE(connection->poke("MAP_OPEN", map, CHANNEL_TEXT_FORMAT));
        EXPECT_FALSE(connection->poke(CHANNEL_MAP_OPEN_ITEM, maps_.file("notes.txt"), CHANNEL_TEXT_FORMAT));
        // The connection stays usable after a refusal.
        EXPECT_TRUE(sendOpenMapRequest(map, *connection));
    }
    EXPECT_EQ(first.server->takeMapRequest(), map);
    EXPECT_FALSE(first.server->hasMapRequest());
}

TEST_F(MapHandOver, OversizedFrameDropsOnlyThatConnection)
{
    SingleInstanceStart first = startSingleInstance("");
    ASSERT_TRUE(first.server);
    ServingLoop loop(*first.server);
    const int raw = connectChannelSocket(socketPath());
    ASSERT_GE(raw, 0);
    // The first four bytes, read as an unsigned number in either byte order, give more than two
    // billion, far more than the 1000 bytes that follow.
    EXPECT_TRUE(sendChannelBytes(raw, std::string("\xff\xff\xff\x7f", 4) + std::string(1000, 'x')));
    std::string answer;
    EXPECT_FALSE(receiveChannelFrame(raw, answer));
    closeChannelSocket(raw);

    QIVProcessClient client;
    QIVProcessConnection* connection = client.makeConnection(CHANNEL_HOST, CHANNEL_SERVICE, CHANNEL_TOPIC);
    ASSERT_NE(connection, nullptr);
    EXPECT_FALSE(connection->poke(CHANNEL_MAP_OPEN_ITEM, "/" + std::string(CHANNEL_MAX_DATA + 1, 'a'), 1));
}

TEST_F(MapHandOver, SocketOfAnEditorThatIsGoneIsReplaced)
{
    // Asked for before the bind, which needs the socket's folder to exist already.
    ASSERT_FALSE(channelSocketPath(CHANNEL_SERVICE).empty());
    // An editor that ended abruptly leaves its socket file behind.
    const int orphan = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies one byte less than the array holds. The address was zeroed, so the path ends in a
    // zero byte even when it is cut.
    std::strncpy(address.sun_path, socketPath().c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(orphan, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(orphan);
    ASSERT_TRUE(fs::exists(socketPath()));

    // Closing a socket does not remove its file, so the path is still there but nobody answers.
    // The start then serves itself, although it was given a map to hand over.
    SingleInstanceStart start = startSingleInstance(writeMap("castle.otbm"));
    EXPECT_FALSE(start.handedOver);
    EXPECT_TRUE(start.server);
}

TEST_F(MapHandOver, AFolderOthersMayEnterIsNoChannel)
{
    fs::create_directory(folders_.runtimeDirectory() / "ostrel-map-editor");
    ::chmod((folders_.runtimeDirectory() / "ostrel-map-editor").c_str(), 0755);
    // An empty path stands for no channel. The start then neither serves nor hands over, and the
    // editor runs on its own.
    EXPECT_EQ(channelSocketPath(CHANNEL_SERVICE), "");
    SingleInstanceStart start = startSingleInstance("");
    EXPECT_FALSE(start.server);
    EXPECT_FALSE(start.handedOver);
}

TEST_F(MapHandOver, WithoutARuntimeFolderTheChannelLiesInAPrivateTemporaryFolder)
{
    ScopedEnvironmentVariable noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    // /tmp is shared by all users, so the user id in the folder name keeps their channels apart.
    EXPECT_EQ(channelSocketPath(CHANNEL_SERVICE),
              "/tmp/ostrel-map-editor-" + std::to_string(::getuid()) + "/" + CHANNEL_SERVICE + "@@:7");
}

TEST_F(MapHandOver, AcceptedPaths)
{
    const std::string map = writeMap("castle.otbm");
    fs::create_directory(maps_.path() / "folder.otbm");
    writeFile(maps_.file("castle.OTBM"), "OTBM");
    const struct {
        std::string data;
        bool accepted;
    } cases[] = {
        {map, true},
        {writeMap("\xc3\xa4.otbm"), true},
        {"", false},
        {"castle.otbm", false},
        // Whether the file is a readable map is the receiving editor's load
        // to tell the user.
        {maps_.file("missing.otbm"), true},
        {maps_.file("folder.otbm"), true},
        {maps_.file("castle.OTBM"), true},
        {"/maps/WORLD.OTBM", true},
        {"/maps/World.Otbm", true},
        {"/maps/castle.otbm.txt", false},
        {"/maps/castle", false},
        {"/maps/.otbm", false},
        {map + std::string(1, '\0') + "x", false},
        {writeMap("bad\xff.otbm"), false},
        {"/" + std::string(CHANNEL_MAX_DATA, 'a') + ".otbm", false},
    };
    // The rows together give the rule: an absolute path in valid UTF-8, without a zero byte, no
    // longer than the channel carries, with a name before an ending of .otbm in upper or lower
    // case. /maps/.otbm fails for want of a name. Whether the path exists plays no part.
    for (const auto& testCase : cases) {
        EXPECT_EQ(isHandOverMapPath(testCase.data), testCase.accepted) << testCase.data;
    }
}

TEST_F(MapHandOver, AMapThatCannotBeReadIsStillHandedOverForTheRunningEditorToTell)
{
    SingleInstanceStart first = startSingleInstance("");
    ASSERT_TRUE(first.server);
    const std::string missing = maps_.file("missing.otbm");
    const std::string upperCase = writeMap("WORLD.OTBM");
    {
        ServingLoop loop(*first.server);
        EXPECT_TRUE(startSingleInstance(missing).handedOver);
        EXPECT_TRUE(startSingleInstance(upperCase).handedOver);
        // What the running editor refuses, this start opens itself.
        SingleInstanceStart refused = startSingleInstance(maps_.file("notes.txt"));
        EXPECT_FALSE(refused.handedOver);
        EXPECT_FALSE(refused.server);
    }
    EXPECT_EQ(first.server->takeMapRequest(), missing);
    EXPECT_EQ(first.server->takeMapRequest(), upperCase);
    EXPECT_FALSE(first.server->hasMapRequest());
}

TEST_F(MapHandOver, ThousandsOfIdlePeersLeaveTheChannelServingWithFewDescriptors)
{
    // The clock is never moved on in this test, so no peer is closed for being idle. What closes
    // them is the limit of CHANNEL_MAX_PEERS.
    TestClock time;
    QIVProcessServer server(time.clock());
    ASSERT_TRUE(server.create(CHANNEL_SERVICE));
    constexpr int idlePeers = 3000;
    // A connect waits while the server's backlog is full: the server takes
    // each batch before the next.
    constexpr int batch = 8;
    std::vector<int> idle;
    while (idle.size() < idlePeers) {
        for (int index = 0; index < batch; ++index) {
            const int socket = connectChannelSocket(socketPath());
            ASSERT_GE(socket, 0) << idle.size();
            idle.push_back(socket);
        }
        server.poll();
        ASSERT_LE(server.peerCount(), CHANNEL_MAX_PEERS);
    }
    const std::string map = writeMap("castle.otbm");
    {
        ServingLoop loop(server);
        EXPECT_TRUE(startSingleInstance(map).handedOver);
    }
    EXPECT_EQ(server.takeMapRequest(), map);
    EXPECT_LE(server.peerCount(), CHANNEL_MAX_PEERS);
    std::size_t closed = 0;
    for (const int socket : idle) {
        closed += closedByServer(socket);
        closeChannelSocket(socket);
    }
    EXPECT_GE(closed, idlePeers - CHANNEL_MAX_PEERS);
}

TEST_F(MapHandOver, APeerThatSendsNothingForAWhileIsClosed)
{
    TestClock time;
    QIVProcessServer server(time.clock());
    ASSERT_TRUE(server.create(CHANNEL_SERVICE));
    const int silent = connectChannelSocket(socketPath());
    const int talking = connectChannelSocket(socketPath());
    ASSERT_GE(silent, 0);
    ASSERT_GE(talking, 0);
    std::string answer;
    // A connect frame is one type byte followed by the topic. The bytes wait in the socket, so a
    // single poll from this same thread can answer them.
    ASSERT_TRUE(sendChannelBytes(talking, encodeChannelFrame(std::string(1, CHANNEL_CONNECT_FRAME) + CHANNEL_TOPIC)));
    server.poll();
    ASSERT_TRUE(receiveChannelFrame(talking, answer));
    EXPECT_EQ(server.peerCount(), 2u);

    // The silent peer is now 1000 ms short of the limit. The talking one sends at this moment,
    // which restarts its time even though the item is one the server refuses.
    time.advance(CHANNEL_IDLE_MILLISECONDS - 1000);
    ASSERT_TRUE(sendChannelBytes(talking, encodeChannelFrame(encodeChannelPoke("map_close", "", 1))));
    server.poll();
    ASSERT_TRUE(receiveChannelFrame(talking, answer));
    EXPECT_EQ(server.peerCount(), 2u);

    // The silent peer reaches CHANNEL_IDLE_MILLISECONDS exactly and is closed, so the limit itself
    // already counts as too long. The talking one has been quiet for only 1000 ms.
    time.advance(1000);
    server.poll();
    EXPECT_EQ(server.peerCount(), 1u);
    EXPECT_TRUE(closedByServer(silent));
    EXPECT_FALSE(closedByServer(talking));

    time.advance(CHANNEL_IDLE_MILLISECONDS);
    server.poll();
    EXPECT_EQ(server.peerCount(), 0u);
    EXPECT_TRUE(closedByServer(talking));
    closeChannelSocket(silent);
    closeChannelSocket(talking);
}

TEST_F(MapHandOver, EachDisplayHasAChannelOfItsOwn)
{
    const struct {
        std::optional<std::string> wayland;
        std::optional<std::string> x11;
    } displays[] = {
        {std::nullopt, ":7"},
        {std::nullopt, ":8"},
        {std::nullopt, "localhost:10.0"},
        {"wayland-0", ":7"},
        {"wayland-1", ":7"},
        {"wayland-0", std::nullopt},
        {"/run/user/wayland-0", std::nullopt},
        {"%2Frun%2Fuser%2Fwayland-0", std::nullopt},
        {std::nullopt, std::string(200, 'x')},
        {std::nullopt, std::nullopt},
    };
    // Equal names collapse in a set, so its size matches the table only if all names differ. The
    // rows with a slash and with %2F are the delicate pair: the slash may not stay in a file name,
    // and its replacement may not give the name of the other display.
    std::set<std::string> names;
    for (const auto& display : displays) {
        ScopedEnvironmentVariable wayland("WAYLAND_DISPLAY", display.wayland);
        ScopedEnvironmentVariable x11("DISPLAY", display.x11);
        const std::string path = channelSocketPath(CHANNEL_SERVICE);
        const std::string name = channelSocketName(CHANNEL_SERVICE);
        EXPECT_EQ(path, (folders_.runtimeDirectory() / "ostrel-map-editor" / name).string());
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), std::size(displays));

    SingleInstanceStart first = startSingleInstance("");
    ASSERT_TRUE(first.server);
    const std::string map = writeMap("castle.otbm");
    // Declared after first, so it is destroyed before it and the thread has stopped polling when
    // the server goes.
    ServingLoop loop(*first.server);
    {
        ScopedEnvironmentVariable otherDisplay("DISPLAY", ":8");
        SingleInstanceStart elsewhere = startSingleInstance(map);
        EXPECT_FALSE(elsewhere.handedOver);
        EXPECT_TRUE(elsewhere.server);
    }
    {
        // DISPLAY is still :7, yet the Wayland display alone makes this another channel, so the
        // running editor is not reached.
        ScopedEnvironmentVariable sameDisplayUnderWayland("WAYLAND_DISPLAY", "wayland-0");
        EXPECT_FALSE(startSingleInstance(map).handedOver);
    }
    EXPECT_TRUE(startSingleInstance(map).handedOver);
}

TEST_F(MapHandOver, HandedOverMapWaitsForEveryBlockerToClear)
{
    // With all four values at zero or false nothing blocks. Each line below sets a single one, so
    // each is shown to block by itself.
    EXPECT_TRUE(mayOpenHandedOverMap({}));
    EXPECT_FALSE(mayOpenHandedOverMap({1, false, 0, false}));
    EXPECT_FALSE(mayOpenHandedOverMap({0, true, 0, false}));
    EXPECT_FALSE(mayOpenHandedOverMap({0, false, 2, false}));
    EXPECT_FALSE(mayOpenHandedOverMap({0, false, 0, true}));
}

} // namespace
