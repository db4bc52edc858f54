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
#include <cstring>
#include <filesystem>
#include <thread>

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
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class MapHandOver : public ::testing::Test {
protected:
    std::string writeMap(const std::string& name)
    {
        const std::string path = maps_.file(name);
        writeFile(path, "OTBM");
        return path;
    }

    std::string socketPath() const { return (folders_.runtimeDirectory() / "ostrel-map-editor" / "qiv_host").string(); }

    ScopedUserFolders folders_;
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
        EXPECT_FALSE(connection->poke("map_close", map, CHANNEL_TEXT_FORMAT));
        EXPECT_FALSE(connection->poke("MAP_OPEN", map, CHANNEL_TEXT_FORMAT));
        EXPECT_FALSE(connection->poke(CHANNEL_MAP_OPEN_ITEM, maps_.file("missing.otbm"), CHANNEL_TEXT_FORMAT));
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
    ASSERT_FALSE(channelSocketPath(CHANNEL_SERVICE).empty());
    // An editor that ended abruptly leaves its socket file behind.
    const int orphan = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath().c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(orphan, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(orphan);
    ASSERT_TRUE(fs::exists(socketPath()));

    SingleInstanceStart start = startSingleInstance(writeMap("castle.otbm"));
    EXPECT_FALSE(start.handedOver);
    EXPECT_TRUE(start.server);
}

TEST_F(MapHandOver, AFolderOthersMayEnterIsNoChannel)
{
    fs::create_directory(folders_.runtimeDirectory() / "ostrel-map-editor");
    ::chmod((folders_.runtimeDirectory() / "ostrel-map-editor").c_str(), 0755);
    EXPECT_EQ(channelSocketPath(CHANNEL_SERVICE), "");
    SingleInstanceStart start = startSingleInstance("");
    EXPECT_FALSE(start.server);
    EXPECT_FALSE(start.handedOver);
}

TEST_F(MapHandOver, WithoutARuntimeFolderTheChannelLiesInAPrivateTemporaryFolder)
{
    ScopedEnvironmentVariable noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(channelSocketPath(CHANNEL_SERVICE),
              "/tmp/ostrel-map-editor-" + std::to_string(::getuid()) + "/" + CHANNEL_SERVICE);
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
        {maps_.file("missing.otbm"), false},
        {maps_.file("folder.otbm"), false},
        {maps_.file("castle.OTBM"), false},
        {map + std::string(1, '\0') + "x", false},
        {writeMap("bad\xff.otbm"), false},
        {"/" + std::string(CHANNEL_MAX_DATA, 'a') + ".otbm", false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(isHandOverMapPath(testCase.data), testCase.accepted) << testCase.data;
    }
}

TEST_F(MapHandOver, HandedOverMapWaitsForEveryBlockerToClear)
{
    EXPECT_TRUE(mayOpenHandedOverMap({}));
    EXPECT_FALSE(mayOpenHandedOverMap({1, false, 0, false}));
    EXPECT_FALSE(mayOpenHandedOverMap({0, true, 0, false}));
    EXPECT_FALSE(mayOpenHandedOverMap({0, false, 2, false}));
    EXPECT_FALSE(mayOpenHandedOverMap({0, false, 0, true}));
}

} // namespace
