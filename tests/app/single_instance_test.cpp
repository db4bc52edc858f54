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
#include <functional>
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

// Handles the editor's events until the condition holds; false when it has
// not come within the limit.
bool eventsBring(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(60))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        EditorSession::runEvents(50);
    }
    return true;
}

TEST(SingleInstance, LaterStartHandsItsMapToTheRunningEditor)
{
    ASSERT_TRUE(fs::exists(editorProgram()));
    // A name arrives unchanged in UTF-8; a map's extension is one in any case.
    for (const std::string name : {"burg-\xc3\xa4.otbm", "WORLD.OTBM"}) {
        EditorSession editor;
        const std::string map = editor.sampleMap(name);
        MainFrame& frame = editor.start();

        EXPECT_TRUE(laterStartEnds({map}, std::chrono::seconds(60))) << name;
        EXPECT_TRUE(eventsBring([&] { return frame.GetTitle().utf8_string() == name + " - Ostrel's Map Editor"; }))
            << frame.GetTitle().utf8_string();
        EXPECT_TRUE(editor.dialogs.shown.empty()) << editor.dialogs.shown.front().title;
    }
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
    EditorSession::runEvents(300);
    EXPECT_TRUE(otherItemRefused);
    EXPECT_TRUE(otherTopicRefused);
    EXPECT_EQ(frame.GetTitle().utf8_string(), title);
}

TEST(SingleInstance, AMapThatCannotBeReadIsToldInTheRunningEditor)
{
    EditorSession editor;
    MainFrame& frame = editor.start();
    const std::string title = frame.GetTitle().utf8_string();
    const std::string missing = editor.folder().file("missing.otbm");

    // The later start hands the map over and ends without a word.
    EXPECT_TRUE(laterStartEnds({missing}, std::chrono::seconds(60)));
    ASSERT_TRUE(eventsBring([&] { return !editor.dialogs.shown.empty(); }));
    EXPECT_EQ(editor.dialogs.shown.front().title, "Error");
    EXPECT_NE(editor.dialogs.shown.front().message.find("missing.otbm"), std::string::npos)
        << editor.dialogs.shown.front().message;
    EXPECT_EQ(frame.GetTitle().utf8_string(), title);
}

} // namespace
