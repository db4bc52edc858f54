// One editor at a time: a later start of the program hands its map to the
// editor already running and ends without a window.
#include "editor_session.h"

#include "shell/core/process_channel.h"
#include "shell/core/qiv_process_client.h"
#include "shell/main_frame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The program beside the test's folder of the build.
fs::path editorProgram()
{
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "qiv-editor";
}

// Starts the program with the arguments while the running editor goes on
// handling its events; true when it ended within the time.
bool laterStartEnds(const std::vector<std::string>& arguments, std::chrono::milliseconds within)
{
    const std::string program = editorProgram().string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + within;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        EditorSession::runEvents(50);
        if (::waitpid(child, &status, WNOHANG) == child) {
            return true;
        }
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return false;
}

TEST(SingleInstance, LaterStartHandsItsMapToTheRunningEditor)
{
    ASSERT_TRUE(fs::exists(editorProgram()));
    EditorSession editor;
    const std::string map = editor.sampleMap("burg-\xc3\xa4.otbm");
    MainFrame& frame = editor.start();

    EXPECT_TRUE(laterStartEnds({map}, std::chrono::seconds(60)));
    EditorSession::runEventsUntil(
        [&] { return frame.GetTitle().utf8_string() == "burg-\xc3\xa4.otbm - Ostrel's Map Editor"; });
    EXPECT_EQ(frame.GetTitle().utf8_string(), "burg-\xc3\xa4.otbm - Ostrel's Map Editor");
    EXPECT_TRUE(editor.dialogs.shown.empty()) << editor.dialogs.shown.front().title;
}

TEST(SingleInstance, OtherItemsAndTopicsChangeNothing)
{
    EditorSession editor;
    const std::string map = editor.sampleMap("castle.otbm");
    MainFrame& frame = editor.start();
    const std::string title = frame.GetTitle().utf8_string();

    std::atomic<bool> done{false};
    bool otherItemRefused = false;
    bool otherTopicRefused = false;
    std::thread later([&] {
        QIVProcessClient client;
        QIVProcessConnection* connection = client.makeConnection(CHANNEL_HOST, CHANNEL_SERVICE, CHANNEL_TOPIC);
        otherItemRefused = connection && !connection->poke("map_close", map, CHANNEL_TEXT_FORMAT);
        QIVProcessClient other;
        otherTopicRefused = other.makeConnection(CHANNEL_HOST, CHANNEL_SERVICE, "qiv_chat") == nullptr;
        done = true;
    });
    while (!done) {
        EditorSession::runEvents(50);
    }
    later.join();
    EditorSession::settle();
    EXPECT_TRUE(otherItemRefused);
    EXPECT_TRUE(otherTopicRefused);
    EXPECT_EQ(frame.GetTitle().utf8_string(), title);
}

} // namespace
